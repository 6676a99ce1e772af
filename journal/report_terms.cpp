/*
 * Turns the journal's stored keys and flags into words for reports, each looked up through tr() at
 * the time of the call, so a change of language shows in the next report.
 */
#include "journal/report_terms.h"

namespace journal {

// The keys must match those modeKey writes, letter for letter; a mode added there needs a branch
// here, or reports show its bare key.
QString ReportTerms::modeName(const QString& key) {
    if (key == QLatin1String("free"))
        return tr("свободная практика");
    if (key == QLatin1String("mistakes"))
        return tr("работа над ошибками");
    if (key == QLatin1String("review"))
        return tr("повторение");
    if (key == QLatin1String("test"))
        return tr("зачет");
    if (key == QLatin1String("new"))
        return tr("новая карта");
    if (key == QLatin1String("drill"))
        return tr("тренировка");
    return key;
}

QString ReportTerms::levelName(const QString& key) {
    if (key == QLatin1String("easy"))
        return tr("легкий");
    if (key == QLatin1String("normal"))
        return tr("обычный");
    if (key == QLatin1String("hard"))
        return tr("трудный");
    return key;
}

QString ReportTerms::yesNo(bool yes) {
    return yes ? tr("да") : tr("нет");
}

QString ReportTerms::verdict(bool right) {
    return right ? tr("верно") : tr("неверно");
}

QString ReportTerms::unanswered() {
    return tr("нет ответа");
}

QStringList ReportTerms::journalColumns() {
    // Order is the contract: a row written under these 17 headings has to give its values in the
    // same sequence.
    return {tr("Время (местное)"),
            tr("Время (UTC)"),
            tr("Сеанс"),
            tr("Режим"),
            tr("Вопрос"),
            tr("Верное заключение"),
            tr("Выбранное заключение"),
            tr("Ответ"),
            tr("Секунды"),
            tr("Первый ответ"),
            tr("После разбора"),
            tr("Подсказки"),
            tr("Тема тренировки"),
            tr("Зачет"),
            tr("Учащийся"),
            tr("Уровень"),
            tr("Зерно карты")};
}

} // namespace journal
