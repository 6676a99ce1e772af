#include "ui/practice_commands.h"

#include "ui/f_main.h"
#include "content/fresh_chart.h"
#include "ui/journal_keeper.h"
#include "ui/new_charts.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMenu>

PracticeCommands::PracticeCommands(TfMain* window) : QObject(window), window_(window) {
    window->N1->addSeparator();
    mistakes_ = window->N1->addAction(QStringLiteral("Работа над ошибками"));
    mistakes_->setObjectName(QStringLiteral("actionMistakes"));
    mistakes_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    review_ = window->N1->addAction(QStringLiteral("Повторение"));
    review_->setObjectName(QStringLiteral("actionReview"));
    review_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    window->addAction(mistakes_);
    window->addAction(review_);
    connect(mistakes_, &QAction::triggered, this, [this] { mistakes(); });
    connect(review_, &QAction::triggered, this, &PracticeCommands::review);
}

void PracticeCommands::setUp(int question, const QString& mode) {
    window_->journalKeeper->setNextMode(mode);
    window_->udNumQ->setValue(question);
    window_->udNumQClick();
}

void PracticeCommands::mistakes(const std::vector<int>& first) {
    const std::vector<int> standing = window_->journalKeeper->practice().mistakes(first);
    if (!standing.empty()) {
        setUp(standing.front(), QStringLiteral("mistakes"));
        return;
    }
    // then the drawn charts missed, each drawn again from its seed
    const std::vector<journal::MissedChart> missed =
        window_->journalKeeper->journal().missedCharts();
    for (const journal::MissedChart& m : missed) {
        if (const auto chart = content::redrawFreshChart(m.finding, m.level.toStdString(), m.seed)) {
            window_->newCharts->setUp(*chart, QStringLiteral("mistakes"));
            return;
        }
    }
    window_->showMessage("Ошибок для работы нет: на все вопросы последний ответ был верным.");
}

void PracticeCommands::review() {
    std::int64_t next = 0;
    const int q = window_->journalKeeper->practice().nextReview(
        QDateTime::currentMSecsSinceEpoch(), [this](int n) { return window_->drawBelow(n); },
        &next);
    if (q == 0) {
        const QString when = QLocale(QLocale::Russian)
                                 .toString(QDateTime::fromMSecsSinceEpoch(next),
                                           QStringLiteral("d MMMM yyyy 'в' HH:mm"));
        window_->showMessage(
            QStringLiteral("Повторять пока нечего: все вопросы пройдены. Следующий вопрос подойдёт "
                           "к повторению %1.")
                .arg(when)
                .toStdString());
        return;
    }
    setUp(q, QStringLiteral("review"));
}

void PracticeCommands::setAvailable(bool available) {
    mistakes_->setEnabled(available);
    review_->setEnabled(available);
}
