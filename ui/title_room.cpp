#include "ui/title_room.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace ui {

namespace {

// Beside the text in a title bar: the window's icon, three buttons, padding.
constexpr int kTitleBarButtons = 140;

// The room in a message box's layout.
class TitleSpacer : public QSpacerItem {
  public:
    explicit TitleSpacer(int width)
        : QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum) {}
};

class TitleRoom : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowTitleChange)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        const int room = titleRoom(dialog);
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            // a message box fixes its own size from its layout when shown,
            // and makes the layout anew as its parts are set: the room goes
            // into the layout it has now, once
            auto* grid = qobject_cast<QGridLayout*>(box->layout());
            if (!grid)
                return false;
            for (int i = 0; i < grid->count(); ++i)
                if (dynamic_cast<TitleSpacer*>(grid->itemAt(i)))
                    return false;
            grid->addItem(new TitleSpacer(room), grid->rowCount(), 0, 1, grid->columnCount());
            return false;
        }
        if (dialog->minimumWidth() < room)
            dialog->setMinimumWidth(room);
        if (dialog->width() < room)
            dialog->resize(room, dialog->height());
        return false;
    }
};

} // namespace

void keepTitlesWhole() {
    const QString name = QStringLiteral("kvorinta-title-room");
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new TitleRoom(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

QString shownTitle(const QWidget* window) {
    // as Qt hands it to the window manager: the program's name after the window's own
    const QString name = QGuiApplication::applicationDisplayName();
    const QString own = window->windowTitle();
    if (own.endsWith(name))
        return own;
    return own.isEmpty() ? name : own + QStringLiteral(" — ") + name;
}

int titleRoom(const QWidget* window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(shownTitle(window)) + kTitleBarButtons;
}

} // namespace ui
