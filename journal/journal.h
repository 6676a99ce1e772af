#pragma once

// The learner's journal: every answer, in SQLite. This class owns the schema
// and every query; nothing else in the program touches SQL. Only prepared
// statements with bound values.
//
// It starts in memory, so a run writes nothing to disk unless the learner
// asks for it; useFile() moves it to a file, carrying over what it holds, and
// useMemory() moves it back. A file that is not ours, is damaged or comes
// from a newer program is never deleted: a damaged one is set aside, a newer
// one left alone, and the journal stays in memory. Anything at the path but
// a regular file (a folder, a pipe, a device, a dangling link) is refused
// without being opened for reading.
//
// Writing reports failures as values (Status); the words for the learner
// are the front end's. SQLite's own words go to the log. Reading throws
// JournalError, which carries the same cause.

#include "journal/answer.h"
#include "journal/statistics.h"
#include "journal/status.h"
#include "memory/learner.h"
#include "quiz/finding_draw.h"
#include "quiz/practice.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

class QDate;

namespace journal {

class HeldFile;

class JournalError : public std::runtime_error {
  public:
    JournalError(Failure failure, const QString& detail)
        : std::runtime_error(detail.toStdString()), failure_(failure) {}
    Failure failure() const { return failure_; }

  private:
    Failure failure_;
};

// What useFile() did.
struct Opened {
    Status status; // not ok: the journal stays where it was
    // A damaged or foreign file found at the path was moved here, and a new
    // journal begun in its place.
    QString setAside;
    // The ids the tests carried over have in the file, by their ids before.
    std::map<qint64, qint64> testIds;
    // Taken up without waiting (Wait::Short): the file must first be made
    // ready by prepareFile(), off this thread. The status is not ok then.
    bool unprepared = false;
};

// A timed test's row as it waits to be written with the answers: a new row
// when `id` is below zero (a stand-in the answers waiting with it carry as
// their testId), else the result of the row `id`. `ended` gives the result.
struct TestRow {
    qint64 id = 0;
    qint64 startedMs = 0;
    QString name;
    int questions = 0;
    int minutes = 0;
    bool ended = false;
    qint64 endedMs = 0;
    int right = 0;
    int wrong = 0;
    bool interrupted = false;
};

// Where a page of the drawn charts still missed ends: the next starts after
// it. The first starts after the default.
struct MissedKey {
    qint64 timeMs = std::numeric_limits<qint64>::min();
    qint64 id = 0;
};
struct MissedPage {
    std::vector<MissedChart> charts;
    MissedKey next;   // where the following page starts
    bool last = true; // nothing follows
};

// How long useFile() may wait for another program's write lock, and whether
// it may do the slow work of an upgrade.
enum class Wait {
    Long,  // as a start waits (kLongWaitMs), upgrading the file as needed
    Short, // as a write waits (writeWaitMs()); a file not made ready is left alone
};

// Rows written so far and of how many; returning false stops the export.
using Progress = std::function<bool(qint64 done, qint64 total)>;
// A finding's text by its lowest line.
using FindingText = std::function<QString(int)>;
// A drill topic's name for its key; without one the export writes the key.
using TopicName = std::function<QString(const QString&)>;

class Journal {
  public:
    Journal(); // in memory
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Continues the journal file at `path` (made when missing, readable by
    // the owner only), adding what this journal holds now. With Wait::Long
    // it waits while another program writes it and brings an older file up
    // to date; with Wait::Short it waits no longer than a write does and
    // takes up only a file prepareFile() made ready (else `unprepared`).
    Opened useFile(const QString& path, Wait wait = Wait::Long);
    // Makes the journal file at `path` ready to be continued without delay:
    // made when missing, a damaged or foreign one set aside (`setAside`),
    // the write-ahead log on, an older schema brought up to date (a journal
    // of schema 4 or earlier replayed into the memory of each finding, which
    // takes seconds for a long one). On a connection of its own, so from any
    // thread; waits up to `waitMs` while another program writes the file.
    // Nothing is carried over.
    static Opened prepareFile(const QString& path, int waitMs = kLongWaitMs);
    // Back to memory, carrying over what the file holds. The file stays. It
    // is in memory afterwards even when the file could not be read whole:
    // the status then says so, and the file should not be deleted.
    Status useMemory();
    bool onDisk() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }

    // Records one answer, committed on return.
    Status record(const Answer& answer);
    // Records one check of a figure under the chart, committed on return.
    Status record(const FigureCheck& check);
    // Records them all in one transaction.
    Status record(const std::vector<Answer>& answers, const std::vector<FigureCheck>& checks = {});
    // Tests' rows, answers and figures in one transaction, the answers'
    // stand-in test ids replaced by the ids their new rows got; the value
    // maps each stand-in to its id.
    Outcome<std::map<qint64, qint64>> record(const std::vector<TestRow>& tests,
                                             const std::vector<Answer>& answers,
                                             const std::vector<FigureCheck>& checks);
    // How long a write waits while another program writes the file before
    // it fails as Locked (a start waits longer, kLongWaitMs, whatever this is).
    void setWriteWaitMs(int ms);
    int writeWaitMs() const { return writeWaitMs_; }
    static constexpr int kLongWaitMs = 10000;
    Status clear();

    // A timed test: its row made when it starts (the value is its id), its
    // result when it ends.
    Outcome<qint64> startTest(qint64 startedMs, const QString& name, int questions, int minutes);
    Status finishTest(qint64 id, qint64 endedMs, int right, int wrong, bool interrupted);

    int count() const;                             // every answer, repeats too
    std::vector<Answer> answers() const;           // in time order
    std::vector<FigureCheck> figureChecks() const; // in time order
    // The first answers to numbered questions, in time order.
    std::vector<quiz::FirstAnswer> firstAnswers() const;
    // The latest first answer to each numbered question, in time order: all
    // that practice needs, read by an index however long the journal.
    std::vector<quiz::FirstAnswer> latestFirstAnswers() const;
    // The drawn charts still missed: those whose latest first answer was
    // wrong, the longest-standing first.
    std::vector<MissedChart> missedCharts() const;
    // The same a page at a time: at most `limit` (-1 for all) after `after`,
    // read from an index of the wrong ones in time order, so the first few
    // cost the same however many stand.
    MissedPage missedCharts(int limit, MissedKey after) const;
    // Whether `chart` is among them.
    bool stillMissed(const MissedChart& chart) const;
    // First answers by finding (its lowest line) from `fromMs` on.
    std::vector<FindingStat> findingsSince(qint64 fromMs) const;
    // The same as records for the findings `lines` (lowest lines), in that order.
    std::vector<quiz::FindingRecord> findingRecords(const std::vector<int>& lines,
                                                    qint64 fromMs) const;

    // The statistics at `nowMs` (UTC), from first answers only; days are
    // local calendar days.
    Statistics statistics(qint64 nowMs) const;

    // Every answer as CSV (journal/csv.h: local time and UTC, the mode and
    // level in words, hints, drill topic, test and its learner), read with one cursor
    // and written in blocks, in constant memory. `progress`, when given, is
    // called now and then; a cancel leaves the old file as it was. The value
    // is the number of rows written.
    Outcome<qint64> exportCsv(const QString& path, const FindingText& findingText,
                              const Progress& progress = {}, const TopicName& topicName = {}) const;
    // The same from the journal file at `journalPath`, on a connection of its
    // own: callable from any thread while the journal is in use.
    static Outcome<qint64> exportFile(const QString& journalPath, const QString& path,
                                      const FindingText& findingText, const Progress& progress = {},
                                      const TopicName& topicName = {});

    // Once a day: a copy of the journal file at `journalPath` in `backups/`
    // beside it (journal-YYYY-MM-DD.sqlite, local date), made on a
    // connection of its own, so from any thread. The copy is written under
    // a temporary name, checked, then renamed into place; a missing or
    // broken copy for `today` is made again; the last `keep` are kept. The
    // value is today's copy, empty when another program is making it now.
    static Outcome<QString> backUp(const QString& journalPath, const QDate& today, int keep = 7);

    // Moves the journal file at `from` to `to` with its write-ahead log and
    // shared memory, replacing any journal there, after emptying the log
    // into the file where no other program reads it. Ok when nothing is at
    // `from`. Never call it on the file this journal has open.
    static Status moveFile(const QString& from, const QString& to);
    // The learner's memory of each finding, as a replay of every answer in
    // time order gives it; read from the rows kept with the journal.
    memory::Learner memory() const;
    // The median seconds of right first answers, by finding (its lowest line).
    std::map<int, double> medianSeconds() const;
    // The verdicts of the reviews on drawn charts, in time order: the learning curve's.
    std::vector<bool> drawnVerdicts() const;
    // The memory that `answers` give, replayed in the order given (time order).
    static memory::Learner replayMemory(const std::vector<Answer>& answers);
    // The local calendar day of a time, as the memory counts days.
    static int dayOf(qint64 timeMs);

    static constexpr int kApplicationId = 0x4B56524E; // "KVRN"
    // 2 added the level and seed of charts drawn at run time; 3 the running
    // totals the statistics read and an index in time order; 4 a drill's
    // topic and the hint steps of an answer, and the figures worked out; 5
    // the memory of each finding (made from the answers when one of 4 or
    // earlier is continued). The indexes of each question's and each drawn
    // chart's latest first answer, and of the wrong first answers on drawn
    // charts in time order, came later, without a version: a file of 5 may
    // lack them, and older programs read a file that has them.
    static constexpr int kSchemaVersion = 5;

  private:
    // Every connection change goes through here: the kept statement is
    // finished before its connection goes, and the file it held is let go after.
    void replaceConnection(const QSqlDatabase& next, std::unique_ptr<HeldFile> held = {});
    // The connection in use: the journal in memory is opened on first use.
    QSqlDatabase& db() const;

    mutable QSqlDatabase db_;
    int writeWaitMs_ = kLongWaitMs;
    std::unique_ptr<HeldFile> held_; // the file db_ has open, while on disk
    QString path_;                   // empty while in memory
    // An answer's insert, prepared once per connection: compiling it with
    // its triggers costs more than running it.
    std::unique_ptr<QSqlQuery> insertAnswer_;
};

} // namespace journal
