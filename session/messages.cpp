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

QString nothingToReview(qint64 nextMs) {
    const QString when = QLocale(QLocale::Russian)
                             .toString(QDateTime::fromMSecsSinceEpoch(nextMs),
                                       QStringLiteral("d MMMM yyyy 'в' HH:mm"));
    return QStringLiteral("Повторять пока нечего: все вопросы пройдены. Следующий вопрос подойдет "
                          "к повторению %1.")
        .arg(when);
}

QString journalInMemory() {
    return words::recordingMovedToMemory();
}

QString notDuringTest() {
    return QStringLiteral("Во время зачета это недоступно.");
}

} // namespace session::messages
