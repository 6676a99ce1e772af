#pragma once

// The journal file seen as an outbox: which answers and finished tests the
// class server has confirmed, and which still wait. The journal's own tables
// are only read; the marks live in tables of this class's own in the same
// file (class_outbox, class_outbox_tests), kept per server, so the journal
// file carries them wherever it goes and they vanish with it.
//
// Answers are marked by the journal's row number of the last one confirmed,
// with its (run, seq): a number that no longer names that answer (the
// journal was emptied and filled again) starts the count from the beginning.
// Tests are marked one by one by their start, since a test is finished long
// after it starts. A lost or reset mark only costs sending again, which the
// server takes as a no-op.
//
// The answers' mark moves in memory and reaches the file at saveMarks() and
// when the outbox closes:
// every write to the journal file by this connection makes the program's
// own connection to it drop its page cache, which would cost every answer
// given at a learner's pace a quarter of a millisecond. The tests' marks,
// rare, are written at once.
//
// Opened, used and closed on one thread: it holds its own connection.

#include "journal/answer.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace classroom {

class OutboxError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct OutgoingAnswer {
    qint64 row = 0; // the journal's row number
    journal::Answer answer;
    qint64 testStartedMs = 0; // the start of its test, 0 outside one
};

struct OutgoingFigure {
    qint64 row = 0; // the journal's row number
    journal::FigureCheck check;
};

struct FinishedTest {
    // Its name on the server with the learner's: the run its answers were
    // given in and its number in the journal (answer.testId of its answers).
    QString run;
    qint64 id = 0;
    qint64 startedMs = 0;
    qint64 endedMs = 0;
    QString name;
    int questions = 0;
    int minutes = 0;
    int right = 0;
    int wrong = 0;
    bool interrupted = false;
};

class Outbox {
  public:
    // Opens the journal file at `journalPath` for the server named `server`
    // (any stable text: the connection string without a password). Throws
    // OutboxError when the file is missing or not a journal: it is never made.
    Outbox(const QString& journalPath, const QString& server);
    ~Outbox(); // saves the marks
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // The class and login the server says it is: "CLASS/LOGIN". When the
    // marks were made for another class, they are dropped: everything waits
    // again. Another login of the same class goes on from the marks.
    void belongsTo(const QString& identity);

    // The logins that have sent answers or tests from the journal file at
    // `journalPath`, to any class; empty when none or unreadable.
    static QStringList loginsThatSent(const QString& journalPath);

    // What the journal file at `journalPath` holds that has not gone to
    // `server`: answers and finished tests. 0 when none, or unreadable.
    static int waitingFor(const QString& journalPath, const QString& server);
    // The learner's choice to send `server` only what comes after now: the
    // answers and finished tests the file holds are never sent there. Kept
    // in the file; a journal emptied since sends all that is new. Throws
    // OutboxError when the file cannot be written.
    static void sendOnlyAfterNow(const QString& journalPath, const QString& server);

    // At most `limit` answers after the last one confirmed, in the journal's order.
    std::vector<OutgoingAnswer> unsentAnswers(int limit);
    void markSent(const OutgoingAnswer& last); // it and every answer before it, in memory
    // The answers' mark written to the file, when it has moved since.
    void saveMarks();
    // Every finished test not yet confirmed, oldest first.
    std::vector<FinishedTest> unsentTests();
    void markSent(const std::vector<FinishedTest>& tests);

    // Rows the server refused for what they hold: never sent again. An
    // answer is set aside once every answer before it is sent.
    void setAside(const OutgoingAnswer& answer);
    void setAside(const FinishedTest& test);

    // At most `limit` checks of the figures under the chart after the last
    // one confirmed, in the journal's order; and the mark past them.
    std::vector<OutgoingFigure> unsentFigures(int limit);
    void markSent(const OutgoingFigure& last); // it and every check before it

    int pendingAnswers();
    int pendingTests();
    int pendingFigures();

  private:
    qint64 answersThrough(); // the mark, or where sending starts, whichever is later
    qint64 markedThrough();  // the mark, or 0 when it no longer names its answer
    qint64 startsAfter();    // the answers the learner chose not to send, or 0
    qint64 figuresThrough(); // the figures' mark, or where sending starts
    void adoptOlderMarks();  // from the marks of a version that kept them per login
    void countForLogin(qint64 answers, qint64 tests);
    struct Mark {
        qint64 row = 0; // 0: nothing confirmed
        QString run;
        int seq = 0;
    };
    QString connection_;
    QSqlDatabase db_;
    QString server_;
    QString login_; // the login sending, once belongsTo() has said
    Mark mark_;
    Mark from_;                // the learner's choice: nothing through it is sent
    qint64 testsFrom_ = 0;     // nor a test numbered up to this
    qint64 figuresFrom_ = 0;   // nor a figure's check up to this row
    bool markMoved_ = false;   // since the file's
    qint64 sentSinceSave_ = 0; // rows the mark moved by since, for the login's count
    bool loginKept_ = false;   // the login has its row in the file
};

} // namespace classroom
