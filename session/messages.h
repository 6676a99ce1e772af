#pragma once

// What the learner is told, in Russian, chosen in one place for both front
// ends.

#include <QString>
#include <QtGlobal>

namespace session::messages {

// "Работа над ошибками" found nothing to set up: with the journal empty,
// or with every question's latest answer right.
QString noAnswersYet();
QString noMistakes();
// Nothing due for review; the next question falls due at `nextMs`.
QString nothingToReview(qint64 nextMs);
QString journalInMemory();
QString notDuringTest();

} // namespace session::messages
