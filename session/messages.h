#pragma once

// What the learner is told, in Russian, chosen in one place for both front
// ends.

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace session::messages {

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
