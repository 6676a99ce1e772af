#include "ui/mode_line.h"

#include "quiz/practice.h"
#include "quiz/quiz.h"
#include "session/session.h"

ModeLine::ModeLine(session::Session& session, QWidget* parent) : QLabel(parent), session_(session) {
    setObjectName(QStringLiteral("modeLine"));
    setAccessibleName(QStringLiteral("Режим"));
    setTextFormat(Qt::PlainText);
    connect(&session_, &session::Session::questionSetUp, this, &ModeLine::refresh);
    connect(&session_, &session::Session::recorded, this, &ModeLine::refresh);
    connect(&session_, &session::Session::drillChanged, this, &ModeLine::refresh);
    connect(&session_, &session::Session::testRunningChanged, this, &ModeLine::refresh);
    refresh();
}

int ModeLine::dueCount(const quiz::Practice& practice, qint64 nowMs) {
    int due = 0;
    for (int q = 1; q <= quiz::kQuestionCount; ++q)
        if (practice.box(q) > 0 && practice.dueMs(q) <= nowMs)
            ++due;
    return due;
}

void ModeLine::refresh() {
    using journal::Mode;
    QString text;
    if (session_.testRunning()) {
        text = QStringLiteral("Зачет");
    } else if (const auto& drill = session_.runningDrill()) {
        text = QStringLiteral("Тренировка: %1").arg(drill->topicName);
    } else {
        switch (session_.mode()) {
        case Mode::Mistakes:
            text = QStringLiteral("Работа над ошибками");
            break;
        case Mode::Review:
            text = QStringLiteral("Повторение · ждут: %1")
                       .arg(dueCount(session_.practice(), session_.clock().nowMs()));
            break;
        case Mode::New:
            text = QStringLiteral("Новая карта");
            break;
        case Mode::Free:
        case Mode::Test:
        case Mode::Drill:
            text = QStringLiteral("Свободная практика");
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
