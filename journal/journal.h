#pragma once

// The learner's journal: every answer, in SQLite. This class owns the schema
// and every query; nothing else in the program touches SQL. Only prepared
// statements with bound values.
//
// It starts in memory, so a run writes nothing to disk unless the learner
// asks for it; useFile() moves it to a file, carrying over what it holds, and
// useMemory() moves it back. A file that is not ours, is damaged or comes
// from a newer program is never deleted: a damaged one is set aside, a newer
// one left alone, and the journal stays in memory; each time the learner is
// told once, through the notice the call returns.

#include "journal/answer.h"
#include "journal/statistics.h"
#include "quiz/finding_draw.h"
#include "quiz/practice.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <stdexcept>

namespace journal {

class JournalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Journal {
  public:
    Journal(); // in memory
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Continues the journal file at `path` (made when missing), adding what
    // this journal holds now. Returns what the learner should be told, empty
    // when all went well; on failure the journal stays where it was.
    QString useFile(const QString& path);
    // Back to memory, carrying over what the file holds. The file stays.
    void useMemory();
    bool onDisk() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }

    // Records one answer in its own transaction, committed on return.
    // Throws JournalError when it cannot be written.
    void record(const Answer& answer);
    void clear();

    // A timed test: its row made when it starts, its result when it ends.
    qint64 startTest(qint64 startedMs, const QString& name, int questions, int minutes);
    void finishTest(qint64 id, qint64 endedMs, int right, int wrong, bool interrupted);
    int count() const;                   // every answer, repeats too
    std::vector<Answer> answers() const; // in the order given
    // The first answers to numbered questions, in time order, for practice.
    std::vector<quiz::FirstAnswer> firstAnswers() const;
    // The drawn charts still missed: those whose latest first answer was
    // wrong, the longest-standing first.
    std::vector<MissedChart> missedCharts() const;
    // First answers by finding (its lowest line) from `fromMs` on.
    std::vector<FindingStat> findingsSince(qint64 fromMs) const;
    // The same as records for the findings `lines` (lowest lines), in that order.
    std::vector<quiz::FindingRecord> findingRecords(const std::vector<int>& lines,
                                                    qint64 fromMs) const;

    // The statistics at `nowMs` (UTC), from first answers only; days are
    // local calendar days.
    Statistics statistics(qint64 nowMs) const;

    // Every answer as CSV (UTF-8 with BOM, RFC 4180), written with QSaveFile.
    // `findingText` gives a finding's text by its lowest line. Returns the
    // number of rows written; throws JournalError when it cannot write.
    int exportCsv(const QString& path, const std::function<QString(int)>& findingText) const;

    // Once a day: a copy of the file journal in `backups/` beside it
    // (journal-YYYY-MM-DD.sqlite, local date); the last `keep` are kept.
    void backUpDaily(const QDate& today, int keep = 7);

    static constexpr int kApplicationId = 0x4B56524E; // "KVRN"
    // 2 added the level and seed of charts drawn at run time.
    static constexpr int kSchemaVersion = 2;

  private:
    QSqlDatabase open(const QString& name) const;
    void prepareSchema(QSqlDatabase& db) const;
    void copyAll(QSqlDatabase& from, QSqlDatabase& to) const;
    void close(QSqlDatabase& db);

    QString connection_;
    QSqlDatabase db_;
    QString path_; // empty while in memory
};

} // namespace journal
