/*
 * Gives unnamed item views, at any depth in a tab's page, that tab's caption as their accessible
 * name.
 */
#include "ui/accessible_names.h"

#include <QAbstractItemView>
#include <QTabWidget>

namespace ui {

void nameViewsByTabs(QTabWidget* tabs) {
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QList<QAbstractItemView*> views = page->findChildren<QAbstractItemView*>();
        // findChildren leaves out the page itself, which may be the view.
        if (auto* view = qobject_cast<QAbstractItemView*>(page))
            views.prepend(view);
        // Skips a combo box's popup list and drops the caption's mnemonic mark.
        for (QAbstractItemView* view : views)
            if (view->accessibleName().isEmpty() && view->isWindow() == false &&
                !view->parentWidget()->inherits("QComboBoxPrivateContainer"))
                view->setAccessibleName(tabs->tabText(i).remove(QLatin1Char('&')));
    }
}

} // namespace ui
