/*
 * Adds to a menu a command for a newly drawn chart and a submenu of three levels. The chosen level
 * lives only in the action group, and newChart() reads it inside the step handed to setUp_, so the
 * level checked when that step runs is the one used. The session holds the drawn chart, and
 * current() asks it each time.
 */
#include "ui/new_charts.h"

#include "session/session.h"
#include "ui/texts.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

NewCharts::NewCharts(session::Session& session, QWidget* window, QMenu* menu, ui::SetUpRunner setUp)
    : QObject(window), session_(session), setUp_(std::move(setUp)) {
    menu->addSeparator();
    new_ = menu->addAction(QString());
    new_->setObjectName(QStringLiteral("actionNewChart"));
    new_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    window->addAction(new_);
    levels_ = menu->addMenu(QString());
    levels_->setObjectName(QStringLiteral("menuLevel"));
    levelGroup_ = new QActionGroup(this);
    for (chart::Level l : {chart::Level::Easy, chart::Level::Normal, chart::Level::Hard}) {
        QAction* a = levels_->addAction(QString());
        a->setCheckable(true);
        a->setChecked(l == chart::Level::Normal);
        // The level travels with its action as an int; the labels, level() and setLevel() all tell
        // the actions apart by it.
        a->setData(static_cast<int>(l));
        levelGroup_->addAction(a);
    }
    (new ui::Texts(window))->add([this] {
        new_->setText(tr("Новая карта"));
        levels_->setTitle(tr("Уровень"));
        for (QAction* a : levelGroup_->actions())
            a->setText(chart::levelName(static_cast<chart::Level>(a->data().toInt())));
    });
    connect(new_, &QAction::triggered, this, &NewCharts::newChart);
}

const content::FreshChart* NewCharts::current() const {
    return session_.drawnChart();
}

chart::Level NewCharts::level() const {
    const QAction* checked = levelGroup_->checkedAction();
    // Normal also answers when nothing is checked, as after setLevel() with a value none of the
    // actions carries.
    return checked ? static_cast<chart::Level>(checked->data().toInt()) : chart::Level::Normal;
}

void NewCharts::setLevel(chart::Level level) {
    for (QAction* a : levelGroup_->actions())
        a->setChecked(a->data().toInt() == static_cast<int>(level));
}

void NewCharts::setAvailable(bool available) {
    new_->setEnabled(available);
}

void NewCharts::newChart() {
    // A direct call does not pass through the action, so the state set by setAvailable() is tested
    // here too.
    if (!new_->isEnabled())
        return;
    setUp_([this] { session_.newChart(level()); });
}
