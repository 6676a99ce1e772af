#include "ui/announcer.h"

#include "exam/report.h"
#include "session/session.h"
#include "ui/chart_reading.h"
#include "ui/hint_mode.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

Announcer::Announcer(session::Session& session, QWidget* window, HintMode* hints,
                     ChartReading* chart)
    : QObject(window), session_(session), window_(window), chart_(chart) {
    setObjectName(QStringLiteral("announcer"));
    // after the hint's own handler, which was connected first
    connect(hints->action(), &QAction::triggered, this, &Announcer::hinted);
    connect(&session_, &session::Session::drillChanged, this, &Announcer::drillChanged);
    connect(&session_, &session::Session::testRunningChanged, this, [this](bool running) {
        if (!running)
            return; // its end is said with its result
        const auto& test = session_.runningTest();
        const qint64 left = session_.testLeftMs();
        say(left >= 0 ? tr("Зачет начат: вопросов %1, время %2 мин")
                            .arg(test ? test->exam.count() : 0)
                            .arg((left + 59'999) / 60'000)
                      : tr("Зачет начат: вопросов %1, без ограничения времени")
                            .arg(test ? test->exam.count() : 0));
    });
    connect(&session_, &session::Session::testEnded, this, &Announcer::testEnded);
    // given back when the focus moves on in the same window; a window that
    // opens meanwhile (a test's result) leaves it to be read on the way back
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && old == on_ && now && now->window() == old->window())
            giveBack();
    });
}

void Announcer::say(const QString& text) {
    last_ = text;
    // a set-up gives the focus to the options after its signals: said there
    QTimer::singleShot(0, this, [this, text] { sayNow(text); });
}

void Announcer::sayNow(const QString& text) {
    giveBack();
    QWidget* focus = QApplication::focusWidget();
    on_ = focus && focus->isVisible() ? focus : window_;
    replaced_ = on_->accessibleDescription();
    // the same words twice in a row would be no change to report
    set_ = text == replaced_ ? text + QLatin1Char(' ') : text;
    on_->setAccessibleDescription(set_);
}

void Announcer::giveBack() {
    // unless its owner has set another description meanwhile (a hint's strike)
    if (on_ && on_->accessibleDescription() == set_)
        on_->setAccessibleDescription(replaced_);
    on_ = nullptr;
    replaced_.clear();
}

void Announcer::hinted() {
    if (session_.hintSteps() == 1) {
        const int rings = static_cast<int>(session_.hintCells().size());
        chart_->setHintRings(rings);
        say(tr("Подсказка: на карте обведены точки за коридором: %1").arg(rings));
    } else if (session_.hintSteps() == 2 && session_.struckSlot() > 0) {
        say(tr("Подсказка: вычеркнут вариант %1").arg(session_.struckSlot()));
    }
}

void Announcer::drillChanged() {
    const auto& run = session_.runningDrill();
    if (!run) {
        drillIndex_ = 0;
        drillAnswered_ = false;
        return;
    }
    const int index = run->drill.index();
    const bool answered = run->drill.currentAnswered();
    if (index == drillIndex_ && answered == drillAnswered_)
        return;
    drillIndex_ = index;
    drillAnswered_ = answered;
    if (answered)
        say(run->drill.finished() ? tr("Тренировка: последний вопрос. «Дальше» (пробел) — итог")
                                  : tr("«Дальше» (пробел) — следующий вопрос"));
    else
        say(tr("Тренировка: вопрос %1 из %2").arg(index).arg(run->drill.count()));
}

void Announcer::testEnded(const exam::Result& result) {
    const QString line = exam::resultLine(result.exam.right(), result.exam.count());
    say(result.timeUp ? tr("Время вышло. Зачет окончен. %1").arg(line)
                      : tr("Зачет окончен. %1").arg(line));
}
