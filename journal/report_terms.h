#pragma once

// The words every report shares — the journal's CSV, a test's CSV and PDF,
// the class summary — in the language the program speaks when the report is
// written. The journal keeps keys ("free", "easy") and numbers; these turn
// them into the words a teacher reads, so one vocabulary serves them all.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace journal {

class ReportTerms {
    Q_DECLARE_TR_FUNCTIONS(ReportTerms)
  public:
    // A mode's key ("free", "mistakes", "review", "test", "new", "drill") as
    // the window names the mode; an unknown key as it is.
    static QString modeName(const QString& key);
    // A drawn chart's level key ("easy", "normal", "hard"); an unknown one as it is.
    static QString levelName(const QString& key);
    static QString yesNo(bool yes);     // "да", "нет"
    static QString verdict(bool right); // "верно", "неверно"
    static QString unanswered();        // "нет ответа"
    // The journal export's column names, in order.
    static QStringList journalColumns();
};

} // namespace journal
