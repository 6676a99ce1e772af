#pragma once

// The learner's memory of each finding, kept with the journal so that
// opening a long journal reads 59 rows rather than replaying its answers.
// Behind Journal only: it owns these tables as it owns the rest.
//
// The rows always equal a replay of the journal's answers in time order:
// an answer is applied as it is recorded, in the same transaction; one
// older than its finding's last review (carried over from another journal,
// or written by another program with its clock behind) has that finding
// replayed from its answers instead. A journal of an earlier schema is
// replayed once, when it is first continued.
//
// The median seconds of right answers come from a histogram in tenths of a
// second, kept by a trigger like the statistics' running totals.

#include "journal/answer.h"
#include "memory/learner.h"

#include <QSqlDatabase>
#include <QString>

#include <map>
#include <set>
#include <vector>

class QSqlQuery;

namespace journal::detail {

// Makes the tables when missing; with `fill`, fills them from the answers.
// `secondsChecked`: the file's seconds are kept by secondsTrigger() already;
// else they are counted again from the rows that check.
void prepareMemory(const QSqlDatabase& db, bool fill, const QString& path,
                   bool secondsChecked = true);
// The seconds' trigger as it is made now, and as schema 5 first made it.
QString secondsTrigger();
const char* oldSecondsTrigger();
void clearMemory(const QSqlDatabase& db, const QString& path);
// Copies the kept memory rows as they are, into a journal holding the same answers.
void copyMemory(const QSqlDatabase& from, const QSqlDatabase& to, const QString& path);

// The local calendar day of a time, as the memory counts days.
int dayOf(qint64 timeMs);
// The review an answer is, if it is one.
std::optional<memory::Review> reviewOf(const Answer& answer);

// Keeps the memory up to date with answers just inserted, inside the
// caller's transaction: add() each, then finish().
class MemoryUpdate {
  public:
    MemoryUpdate(const QSqlDatabase& db, const QString& path);
    void add(const Answer& answer);
    void finish();

  private:
    memory::FindingMemory& row(int finding);

    QSqlDatabase db_;
    QString path_;
    std::map<int, memory::FindingMemory> rows_; // those read or changed
    std::set<int> changed_;
    std::set<int> replay_; // an answer came older than the finding's last review
};

// The kept memory of every finding reviewed.
memory::Learner readMemory(const QSqlDatabase& db, const QString& path);
// The median seconds of right first answers, by finding.
std::map<int, double> readMedianSeconds(const QSqlDatabase& db, const QString& path);
// The verdicts of the reviews on drawn charts, in time order.
std::vector<bool> readDrawnVerdicts(const QSqlDatabase& db, const QString& path);

// Every finding a memory row may name: the lines of the findings text.
int memoryFindings();

} // namespace journal::detail
