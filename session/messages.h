#pragma once

// What the learner is told, chosen in one place for both front ends and
// said in the language the program speaks (Russian is the source; English
// comes from the translation). The engine gives counts and verdicts; here
// they become words.

#include "quiz/ctrl_info.h"
#include "quiz/quiz_window.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace session::messages {

// Status panel `panel` with its count: "Номер текущего вопроса: 3".
QString statusText(quiz::StatusPanel panel, qint32 value);
// "Ответ правилен" or "Ответ неверен".
QString verdict(quiz::Verdict verdict);
// The text an option row shows: in Russian the findings text's own line
// exactly as the engine holds it, otherwise the finding's text in the
// language the program speaks.
QString optionText(const quiz::TCtrlInfo& row);

// "Работа над ошибками" found nothing to set up: with the journal empty,
// or with every question's latest answer right.
QString noAnswersYet();
QString noMistakes();
// "Повторение" has nothing to set up: every finding is mastered, and the
// next one falls due on `nextDue`.
QString allMastered(const QDate& nextDue);
QString journalInMemory();
QString notDuringTest();

} // namespace session::messages
