#pragma once

// The sync engine as a front end holds it: one object on the front end's
// thread that runs a SyncWorker on a thread of its own. Answers are recorded
// in the journal file exactly as without a class; nudge() after each one
// tells the engine to look, and nothing here ever waits for the network
// except finish(), bounded by its time.
//
//     ClassSync sync;
//     connect(&sync, &ClassSync::stateChanged, window, &Window::showClassState);
//     sync.start(QStringLiteral("host=/srv/class dbname=class user=anna"), password,
//                journal.path());
//     ...record an answer...  sync.nudge();
//     ...on quit...           sync.finish(2000);
//
// The journal must be a file (the local journal is the outbox). The password
// may be empty: libpq then finds one in PGPASSWORD or the password file.

#include "class/pg_handle.h"
#include "class/sync_state.h"

#include <QObject>
#include <QString>

#include <atomic>

class QThread;

namespace classroom {

class SyncWorker;

class ClassSync : public QObject {
    Q_OBJECT

  public:
    explicit ClassSync(QObject* parent = nullptr);
    ~ClassSync() override; // finish(2000) when still running

    // Starts sending the journal file at `journalPath` to the server that the
    // libpq connection string `conninfo` names; an engine already running is
    // finished first. Also the way to retry with a new password.
    void start(const QString& conninfo, const QString& password, const QString& journalPath);
    bool running() const { return thread_ != nullptr; }

    void nudge(); // an answer or a finished test is in the journal
    // An attempt now, even after an error that stopped the retries;
    // syncedNow() with the number returned follows once it has ended.
    int syncNow();

    // A last attempt of at most `msecs`, then the engine stops: a statement
    // still running shortly before the end is cancelled on the server. True
    // when it ended in time; otherwise its thread is still inside the driver,
    // and the destructor waits for it (libpq's time-outs bound that wait).
    // Asking again later only waits longer: the last attempt is the first one's.
    bool finish(int msecs = 2000);

    // The latest state reported, also without a running engine.
    const SyncState& state() const { return state_; }
    // What waits at least: the state's count, and every answer or test
    // nudged since the engine last counted (an attempt under way counts nothing).
    int pendingAtLeast() const;

  signals:
    void stateChanged(const classroom::SyncState& state);    // on every change
    void attemptFinished(const classroom::SyncState& state); // after each attempt
    // The attempt that syncNow() returned `ticket` for has ended (or there
    // was no engine to make it): `state` is what it left.
    void syncedNow(int ticket, const classroom::SyncState& state);
    // After finish(): the engine's thread has ended, and the object may go
    // without waiting.
    void stopped();

  private:
    void forget();

    QThread* thread_ = nullptr;
    SyncWorker* worker_ = nullptr; // lives on thread_, deleted there
    bool finishing_ = false;       // the worker was told to finish: it may be gone any time
    int tickets_ = 0;
    SyncState state_;
    Canceller canceller_;        // the worker's connection's, used from here
    std::atomic<int> nudges_{0}; // sent to the worker; it reads how many it has counted
};

} // namespace classroom
