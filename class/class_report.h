#pragma once

// The teacher's view of a class: every figure of the class summary and of
// one learner's statistics, computed on the server by grouping the running
// totals that the schema's trigger keeps (version 2), never by fetching
// answers. Only a member of kvorinta_teacher may read them; a learner's
// connection is refused before anything is asked, and the server would
// refuse it anyway (learners cannot read the totals).
//
// Days are the caller's local calendar days: their bounds are computed here
// and sent to the server, which groups whole quarters of an hour into them.
//
//     auto report = classroom::ClassReport::connect(conninfo, password);
//     if (report.status.ok())
//         auto summary = report.value->summary(QDateTime::currentMSecsSinceEpoch());

#include "journal/answer.h"
#include "journal/mastery.h"
#include "journal/statistics.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace classroom {

enum class ReportError {
    None,
    NotTeacher,         // the role is no member of kvorinta_teacher
    SchemaOlder,        // the class predates the reports: kvorinta-class init upgrades it
    NotAClass,          // the database holds no class
    WrongPassword,      // the connection was refused at the password
    UnknownUser,        // no such role
    CertificateRefused, // TLS: the server's certificate is not trusted
    LoginRevoked,       // the role may no longer log in
    Unreachable,        // no server answers, or the connection broke
    TooManyConnections, // the server, or this login, holds all the connections it may
    Other,              // anything else; the detail says what
};

struct ReportStatus {
    ReportError error = ReportError::None;
    QString detail; // the driver's or the server's words, for a log
    bool ok() const { return error == ReportError::None; }
};

template <class T> struct Reported {
    ReportStatus status;
    T value{};
};

struct LearnerLine {
    QString name;
    qint64 answers = 0; // every answer, repeats too
    qint64 first = 0;   // first answers since a set-up
    qint64 firstRight = 0;
    // the same from the start of the local day six days ago on
    qint64 weekAnswers = 0;
    qint64 weekFirst = 0;
    qint64 weekFirstRight = 0;
    qint64 lastMs = 0;        // the latest answer, 0 for none
    std::vector<int> weakest; // up to three findings missed on first answers, weakest first
    // findings mastered at the desired retention of 90 %, worked out from the
    // learner's answers as the learner's own "Освоение" does
    int mastered = 0;
};

struct FindingLine {
    int finding = 0; // the lowest line that carries it
    qint64 first = 0;
    qint64 firstRight = 0;
    int learnersMissed = 0; // learners with a wrong first answer to it
};

struct ConfusionLine {
    int finding = 0; // the right one
    int chosen = 0;  // chosen instead on a first answer
    qint64 count = 0;
};

struct ChartRowLine {
    int row = 0; // 0-based, as chart::kChartRows
    // wrong first answers to findings that have this row in their key: the
    // figure of the learner's own statistics, for the class
    qint64 misses = 0;
};

struct TestLine {
    QString learner;
    // its name with the learner's: the run and its number there; an empty
    // run for a test a program sent before tests had one (its start names it)
    QString run;
    qint64 seq = 0;
    qint64 startedMs = 0;
    qint64 endedMs = 0;
    QString name;
    int questions = 0;
    int minutes = 0; // the time limit, 0 for none
    int right = 0;
    int wrong = 0;
    bool interrupted = false;
};

struct ClassSummary {
    std::vector<LearnerLine> learners;     // by name
    std::vector<FindingLine> findings;     // asked ones, by finding number
    std::vector<ConfusionLine> confusions; // the kConfusionCount most frequent, most first
    std::vector<ChartRowLine> chartRows;   // every row, in chart order
    std::vector<TestLine> tests;           // the latest kTestCount, by start
    bool testsCut = false;                 // there were more
    std::vector<journal::Day> days;        // the last 30 local days, oldest first, empty ones too
};

inline constexpr int kConfusionCount = 100;
// The tests a summary reads, the latest: the class's "Зачеты" tab and the JSON line.
inline constexpr int kTestCount = 1000;

// Whether every number of `a` lies in the content's ranges (questions,
// findings, slots among the options offered, seconds, level), so that the
// program may index with it: rows from a server are checked so before use.
bool answerInRange(const journal::Answer& a);
// Whether `a` agrees with itself as every answer of the program does: its
// finding and choice the lowest lines of the lines in its right and checked
// slots, a choice exactly when a slot was checked, right exactly when the
// right slot was checked. Part of answerInRange.
bool answerAgrees(const journal::Answer& a);

// A learner's first answers as the summary reads them from the server, in
// the replay's order: "time finding flags seconds" entries joined by ','
// (flags: 1 right, 2 after the explanation, 4 a choice was made, 8 after a
// hint, 16 a drawn chart, 32 of level normal or hard), decoded into what the
// memory reads. An entry that is not four numbers, or whose finding or flags
// lie out of range, is left out.
std::vector<journal::Answer> classReviews(const QString& list);

// Findings paired with the chart rows in their key: (finding's lowest line, 0-based row).
using KeyRows = std::vector<std::pair<int, int>>;
// Those of the shipped content.
KeyRows shippedKeyRows();

class ClassReport {
  public:
    // On `db`, an open QPSQL connection that stays the caller's.
    explicit ClassReport(const QSqlDatabase& db);
    ~ClassReport();
    ClassReport(const ClassReport&) = delete;
    ClassReport& operator=(const ClassReport&) = delete;

    // Connects by a libpq connection string on a connection of its own,
    // closed with the report; `password` may be empty (libpq then finds one
    // in PGPASSWORD or the password file). The value is set only when the
    // connection is open and check() found a teacher in a class of reports.
    static Reported<std::unique_ptr<ClassReport>>
    connect(const QString& conninfo, const QString& password, int connectSeconds = 5);

    // Whether this connection may read the reports; done before each of them.
    ReportStatus check();
    // The role the connection is in, once check() has run.
    const QString& role() const { return role_; }

    // Whether the summary counts each learner's "Освоено" (the longest part
    // by far: every first answer replayed) or leaves it at 0 for mastered().
    enum class Mastered { Counted, Later };
    // The class at `nowMs`; `keyRows` makes the chart rows' figure.
    Reported<ClassSummary> summary(qint64 nowMs, const KeyRows& keyRows = shippedKeyRows(),
                                   Mastered counting = Mastered::Counted);
    // Each learner's "Освоено" at `nowMs` by name, for those with first answers.
    Reported<std::map<QString, int>> mastered(qint64 nowMs);
    // The same on a copy of the connection named `connection`, opened and
    // closed here: what a thread other than the connection's may call.
    static Reported<std::map<QString, int>> masteredOnCopy(const QString& connection, qint64 nowMs);
    // This report's connection's name, for masteredOnCopy().
    QString connectionName() const { return db_.connectionName(); }
    // One learner's statistics as their own window shows them, from the server.
    Reported<journal::Statistics> learnerStatistics(const QString& learner, qint64 nowMs);
    // One learner's "Освоение", from their answers on the server.
    Reported<journal::Mastery> learnerMastery(const QString& learner, qint64 nowMs);
    // A test's answers in the order given (numbered questions and all): at
    // most its questions' number, and only those in the content's ranges.
    Reported<std::vector<journal::Answer>> testAnswers(const TestLine& test);

    // Since this version a class keeps the totals the reports read.
    static constexpr int kSinceSchema = 2;

  private:
    QString reviewHints() const; // the reviews' hint column this class has
    Reported<std::map<QString, int>> masteredIn(qint64 nowMs);
    QSqlDatabase db_;
    QString owned_; // the connection's name when this report made it
    QString role_;
    int version_ = 0; // the class's schema version, once checked
};

// The bounds of the last 30 local days at `nowMs`, in quarters of an hour
// since 1970 (UTC): 31 values, the start of each day and the end of today.
std::vector<qint64> dayQuarters(qint64 nowMs);

// The summary as quiz-play's class-report line:
// {"cmd":"class-report","learners":[...],"findings":[...],"tests":[...]}.
QByteArray reportJson(const ClassSummary& summary);

// What quiz-play prints for class-report on the class `conninfo`: the line
// above, {"error":"not a teacher"} for a learner, or another error line.
QByteArray classReportLine(const QString& conninfo, const QString& password, qint64 nowMs);

} // namespace classroom
