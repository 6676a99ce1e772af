#pragma once

// The sync engine's worker: it lives on a thread of its own (ClassSync makes
// it and the thread), holds its own connections, one to the journal file
// through the Outbox and one to the server through the ServerLink, and sends
// whatever waits in batches, marking each sent only after the server's
// commit. An unreachable server is tried again after growing pauses; errors
// only the learner can mend wait for new settings or syncNow().
//
// Its slots are called by queued calls from the owning thread; it reports
// by signals.

#include "class/sync_state.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <limits>
#include <memory>
#include <vector>

namespace classroom {

class Canceller;
class Outbox;
class ServerLink;
struct FinishedTest;
struct OutgoingFigure;
struct OutgoingAnswer;

// The pause before the next try after `failures` failed attempts in a row
// (at least 1): 1 s, doubling, at most 60 s.
int pauseAfter(int failures);

class SyncWorker : public QObject {
    Q_OBJECT

  public:
    // `canceller` and `nudges` belong to the owner, outlive the worker, and
    // are used from the owner's thread too: the one cancels the statement
    // under way, the other counts the nudges sent (each answer's).
    SyncWorker(const QString& conninfo, const QString& password, const QString& journalPath,
               Canceller* canceller = nullptr, const std::atomic<int>* nudges = nullptr);
    ~SyncWorker() override;

    // Set from any thread: batches stop being started after `deadline`.
    void stopBy(QDeadlineTimer deadline) { stopBy_ = deadline.deadlineNSecs(); }

    static constexpr int kBatch = 1000;        // answers in one transaction
    static constexpr int kIdleCloseMs = 10000; // a connection unused this long is closed
    static constexpr int kPollMs = 30000;      // the journal looked at this often when idle
    static constexpr int kSaveMarksMs = 30000; // the marks reach the file this often while busy
    static constexpr int kLookMs = 100;        // a nudge is followed up this much later
    static constexpr int kDayLimitPauseMs = 600000; // past the class's day limit: tried this often
    static constexpr int kLastAttemptMinMs = 500;   // a last attempt needs this much time at least

  public slots:
    void begin();   // first on the thread
    void nudge();   // an answer or a test was recorded: count, and send, in a moment
    void syncNow(); // one attempt now, even after an error that stopped the retries
    // One last attempt until `deadline`, then the connections are closed and the thread ends.
    void finish(QDeadlineTimer deadline);

  signals:
    void stateChanged(const classroom::SyncState& state);
    void attemptFinished(const classroom::SyncState& state);

  private:
    void look(); // what nudges ask for: count, and send
    void attempt(QDeadlineTimer deadline);
    SyncError sendAll(QDeadlineTimer deadline, QString* detail);
    // Sends `rows`; those the server refuses for what they hold are found by
    // halves and set aside, the rest sent.
    SyncError sendAnswers(const std::vector<OutgoingAnswer>& rows, QString* detail);
    SyncError sendTests(const std::vector<FinishedTest>& tests, QString* detail);
    SyncError sendFigures(const std::vector<OutgoingFigure>& rows, QString* detail);
    void attemptSoon();
    bool openOutbox();
    void failed(SyncError kind, const QString& detail);
    void count();
    void report();
    void saveMarks();
    bool pastStop(const QDeadlineTimer& deadline) const;

    QString conninfo_;
    QString password_;
    QString journalPath_;
    Canceller* canceller_;
    const std::atomic<int>* nudges_;
    std::unique_ptr<Outbox> outbox_;
    std::unique_ptr<ServerLink> link_;
    SyncState state_;
    SyncState reported_;
    bool everReported_ = false;
    int failures_ = 0;
    bool waitingForLearner_ = false;
    // children, so that they move to the worker's thread with it
    QTimer retry_{this};
    QTimer soon_{this};
    QTimer idle_{this};
    QTimer poll_{this};
    QTimer look_{this};
    QElapsedTimer marksSaved_; // invalid until the first save
    std::atomic<qint64> stopBy_{std::numeric_limits<qint64>::max()};
    struct ThreadLocale;
    std::unique_ptr<ThreadLocale> locale_;
};

} // namespace classroom
