/*
 * Turns the engine's counts, verdicts and option rows into the sentences the learner reads. The
 * fixed texts are looked up by QCoreApplication::translate at each call, with the Russian sentence
 * as the key, so a string already returned does not follow a later change of language. The
 * functions keep no state of their own.
 */
#include "session/messages.h"

#include "content/chart_sources.h"
#include "content/content.h"
#include "language/language.h"
#include "session/journal_words.h"

#include <QCoreApplication>
#include <QLocale>

namespace session::messages {

QString statusText(quiz::StatusPanel panel, qint32 value) {
    QString caption;
    switch (panel) {
    case quiz::StatusPanel::Question:
        caption = QCoreApplication::translate("SessionMessages", "Номер текущего вопроса: ");
        break;
    case quiz::StatusPanel::Right:
        caption = QCoreApplication::translate("SessionMessages", "Количество правильных ответов: ");
        break;
    case quiz::StatusPanel::Wrong:
        caption =
            QCoreApplication::translate("SessionMessages", "Количество неправильных ответов: ");
        break;
    }
    // plain decimal, whatever the language: no group separators
    return caption + QString::number(value);
}

QString verdict(quiz::Verdict verdict) {
    return verdict == quiz::Verdict::Right
               ? QCoreApplication::translate("SessionMessages", "Ответ правилен")
               : QCoreApplication::translate("SessionMessages", "Ответ неверен");
}

// A negative FindingNo has no findings line to look up, so its text comes from the row in either
// language. The row holds Windows-1251 bytes, hence the decoding. Otherwise FindingNo goes through
// findingLine first, because findingTextOfLine takes a line.
QString optionText(const quiz::TCtrlInfo& row) {
    if (language::current() == language::Language::Russian || row.FindingNo < 0)
        return content::fromWindows1251(row.FindingText);
    return content::findingTextOfLine(content::findingLine(row.FindingNo));
}

QString noAnswersYet() {
    return QCoreApplication::translate("SessionMessages",
                                       "В дневнике еще нет ответов: ошибок для работы пока нет.");
}

QString noMistakes() {
    return QCoreApplication::translate(
        "SessionMessages", "Ошибок для работы нет: на все вопросы последний ответ был верным.");
}

QString allMastered(const QDate& nextDue) {
    // The locale follows the program's language rather than the system's, so that the month's name
    // matches the sentence around it, as in "5 March 2025" within the English one.
    const QLocale locale(language::current() == language::Language::English ? QLocale::English
                                                                            : QLocale::Russian);
    return QCoreApplication::translate("SessionMessages",
                                       "Все заключения освоены: повторять пока нечего. Следующее "
                                       "подойдет к повторению %1.")
        .arg(locale.toString(nextDue, QStringLiteral("d MMMM yyyy")));
}

QString journalInMemory() {
    return words::recordingMovedToMemory();
}

QString notDuringTest() {
    return QCoreApplication::translate("SessionMessages", "Во время зачета это недоступно.");
}

} // namespace session::messages
