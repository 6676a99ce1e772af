#include "session/messages.h"

#include "session/journal_words.h"

#include <QDateTime>
#include <QLocale>

namespace session::messages {

QString noAnswersYet() {
    return QStringLiteral("В дневнике еще нет ответов: ошибок для работы пока нет.");
}

QString noMistakes() {
    return QStringLiteral("Ошибок для работы нет: на все вопросы последний ответ был верным.");
}

QString allMastered(const QDate& nextDue) {
    return QStringLiteral("Все заключения освоены: повторять пока нечего. Следующее подойдет к "
                          "повторению %1.")
        .arg(QLocale(QLocale::Russian).toString(nextDue, QStringLiteral("d MMMM yyyy")));
}

QString journalInMemory() {
    return words::recordingMovedToMemory();
}

QString notDuringTest() {
    return QStringLiteral("Во время зачета это недоступно.");
}

} // namespace session::messages
