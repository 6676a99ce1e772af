#pragma once

// What the learner is told, in Russian, chosen in one place for both front
// ends.

#include <QString>
#include <QtGlobal>

namespace session::messages {

QString noMistakes();
// Nothing due for review; the next question falls due at `nextMs`.
QString nothingToReview(qint64 nextMs);
QString journalInMemory();
QString cannotWrite(const QString& what, const QString& why);
QString notDuringTest();

} // namespace session::messages
