/*
 * Shows the current practice mode as one line of text, renewed on four session signals. refresh()
 * reads the session's state and keeps the full wording in text_ and the tooltip; showElided() then
 * puts a copy cut to the width on the label. A resize repeats only that last step, so text_ must
 * stay whole.
 */
#include "ui/mode_line.h"

#include "journal/mastery.h"
#include "quiz/quiz.h"
#include "session/session.h"
#include "ui/texts.h"

#include <algorithm>

ModeLine::ModeLine(session::Session& session, QWidget* parent) : QLabel(parent), session_(session) {
    setObjectName(QStringLiteral("modeLine"));
    (new ui::Texts(this))->add([this] {
        setAccessibleName(tr("Режим"));
        refresh();
    });
    setTextFormat(Qt::PlainText);
    connect(&session_, &session::Session::questionSetUp, this, &ModeLine::refresh);
    connect(&session_, &session::Session::recorded, this, &ModeLine::refresh);
    connect(&session_, &session::Session::drillChanged, this, &ModeLine::refresh);
    connect(&session_, &session::Session::testRunningChanged, this, &ModeLine::refresh);
}

// A finding with no reviews is left out, however low its retrievability. The comparison is strict:
// with a retention of 0.9, a reviewed finding at 0.85 counts and one at exactly 0.9 does not.
int ModeLine::dueCount(const journal::Mastery& mastery) {
    return static_cast<int>(std::count_if(
        mastery.findings.begin(), mastery.findings.end(), [&](const journal::MasteryLine& l) {
            return l.reviews > 0 && l.retrievability < mastery.retention;
        }));
}

void ModeLine::refresh() {
    using journal::Mode;
    QString text;
    // The order matters: a running test hides a running drill, and either hides the mode.
    if (session_.testRunning()) {
        text = tr("Зачет");
    } else if (const auto& drill = session_.runningDrill()) {
        text = tr("Тренировка: %1").arg(drill->topicName);
    } else {
        switch (session_.mode()) {
        case Mode::Mistakes:
            text = tr("Работа над ошибками");
            break;
        case Mode::Review:
            text = tr("Повторение · ждут: %1").arg(dueCount(session_.mastery()));
            break;
        case Mode::New:
            text = tr("Новая карта");
            break;
        // Reached only while neither a test nor a drill is running, so those two modes read as
        // free practice here.
        case Mode::Free:
        case Mode::Test:
        case Mode::Drill:
            text = tr("Свободная практика");
            break;
        }
    }
    text_ = text;
    setToolTip(text);
    showElided();
}

void ModeLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showElided();
}

void ModeLine::showElided() {
    setText(fontMetrics().elidedText(text_, Qt::ElideRight, std::max(width(), 0)));
}
