#include "ui/new_charts.h"

#include "quiz/finding_draw.h"
#include "ui/f_main.h"
#include "ui/journal_keeper.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTime>
#include <QMenu>
#include <QRandomGenerator>


NewCharts::NewCharts(TfMain* window) : QObject(window), window_(window) {
    window->N1->addSeparator();
    new_ = window->N1->addAction(QStringLiteral("Новая карта"));
    new_->setObjectName(QStringLiteral("actionNewChart"));
    new_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    window->addAction(new_);
    levels_ = window->N1->addMenu(QStringLiteral("Уровень"));
    levels_->setObjectName(QStringLiteral("menuLevel"));
    levelGroup_ = new QActionGroup(this);
    for (chart::Level l : {chart::Level::Easy, chart::Level::Normal, chart::Level::Hard}) {
        QAction* a = levels_->addAction(chart::levelName(l));
        a->setCheckable(true);
        a->setChecked(l == chart::Level::Normal);
        a->setData(static_cast<int>(l));
        levelGroup_->addAction(a);
    }
    connect(new_, &QAction::triggered, this, &NewCharts::newChart);
}

chart::Level NewCharts::level() const {
    const QAction* checked = levelGroup_->checkedAction();
    return checked ? static_cast<chart::Level>(checked->data().toInt()) : chart::Level::Normal;
}

void NewCharts::setLevel(chart::Level level) {
    for (QAction* a : levelGroup_->actions())
        a->setChecked(a->data().toInt() == static_cast<int>(level));
}

void NewCharts::setAvailable(bool available) {
    new_->setEnabled(available);
}

int NewCharts::drawFinding() {
    const std::vector<int>& lines = content::freshFindings();
    const std::vector<quiz::FindingRecord> records = window_->journalKeeper->journal().findingRecords(
        lines, QDateTime::currentMSecsSinceEpoch() - quiz::kWeakestWindowMs);
    const int i = quiz::drawWeighted(quiz::findingWeights(records),
                                     [this](int total) { return window_->drawBelow(total); });
    return lines[static_cast<std::size_t>(i)];
}

void NewCharts::newChart() {
    if (!new_->isEnabled())
        return;
    window_->settingUp([this] {
        const int finding = drawFinding();
        const std::uint64_t seed = QRandomGenerator::system()->generate64();
        setUpNow(content::drawFreshChart(finding, level(), seed), QStringLiteral("new"));
    });
}

void NewCharts::setUp(const content::FreshChart& chart, const QString& mode) {
    window_->settingUp([&] { setUpNow(chart, mode); });
}

void NewCharts::setUpNow(const content::FreshChart& chart, const QString& mode) {
    const std::vector<int> lookAlikes = content::wrongOptionPool(chart, window_->optionCount());
    pending_ = chart;
    window_->journalKeeper->setNextMode(mode);
    window_->journalKeeper->setNextChart(QString::fromLatin1(chart::levelKey(chart.level)),
                                         chart.seed);
    try {
        window_->setUpGenerated(chart.finding, lookAlikes);
    } catch (...) {
        pending_.reset();
        window_->journalKeeper->setNextMode(QStringLiteral("free"));
        window_->journalKeeper->setNextChart({}, 0);
        throw;
    }
    pending_.reset();
}

bool NewCharts::shown() {
    if (!pending_)
        return false;
    current_ = pending_;
    window_->udNumQ->setDash(true);
    return true;
}

void NewCharts::left() {
    current_.reset();
    window_->udNumQ->setDash(false);
}
