/*
 * Fills a submenu with retention goals and keeps three things in step: the session's goal, the
 * ticked action and the settings file. The constructor reads the file into the session and ticks
 * what the session then holds; a choice goes through setRetention, which asks the session first.
 * The menu and the file hold whole percents, the session a fraction.
 */
#include "ui/retention_menu.h"

#include "session/session.h"
#include "ui/texts.h"
#include "ui/theme.h"

#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QSettings>

#include <algorithm>
#include <iterator>

namespace ui {

namespace {

const char* const kKey = "retention";
const int kPercents[] = {80, 85, 90, 95, 97};

} // namespace

RetentionMenu::RetentionMenu(session::Session& session, QMenu* view)
    : QObject(view), session_(session) {
    menu_ = view->addMenu(QString());
    menu_->setObjectName(QStringLiteral("menuRetention"));
    // The group is exclusive: ticking one goal clears the others.
    auto* group = new QActionGroup(this);
    for (int p : kPercents) {
        QAction* a = menu_->addAction(QString());
        a->setCheckable(true);
        a->setObjectName(QStringLiteral("actionRetention_%1").arg(p));
        a->setData(p);
        group->addAction(a);
        actions_.push_back(a);
        // triggered comes from the user's choice and not from setChecked, so the ticking below
        // does not call back.
        connect(a, &QAction::triggered, this, [this, p] { setRetention(p / 100.0); });
    }
    (new Texts(view))->add([this] {
        menu_->setTitle(tr("Цель повторения"));
        for (QAction* a : actions_)
            a->setText(tr("Помнить %1 %").arg(a->data().toInt()));
    });
    // A missing or unreadable value gives 0, which is not among the percents, so the session keeps
    // the goal it had.
    const int kept = QSettings(Themes::settingsPath(), QSettings::IniFormat).value(kKey).toInt();
    if (std::find(std::begin(kPercents), std::end(kPercents), kept) != std::end(kPercents))
        session_.setRetention(kept / 100.0);
    // Rounded, since a fraction times 100 may fall just beside the whole percent.
    const int now = qRound(session_.retention() * 100);
    for (QAction* a : actions_)
        a->setChecked(a->data().toInt() == now);
}

// When the session returns false, nothing is ticked here or written.
void RetentionMenu::setRetention(double retention) {
    if (!session_.setRetention(retention))
        return;
    const int p = qRound(retention * 100);
    for (QAction* a : actions_)
        a->setChecked(a->data().toInt() == p);
    const QString path = Themes::settingsPath();
    {
        QSettings settings(path, QSettings::IniFormat);
        if (p == qRound(memory::kDefaultRetention * 100))
            settings.remove(kKey);
        else
            settings.setValue(kKey, p);
        // The change reaches the file before the keys are counted; while other settings remain,
        // the file stays. The scope ends `settings` before the file is removed, so that it cannot
        // write afterwards.
        settings.sync();
        if (!settings.allKeys().isEmpty())
            return;
    }
    QFile::remove(path); // nothing left to keep: no file
}

} // namespace ui
