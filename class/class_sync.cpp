#include "class/class_sync.h"

#include "class/sync_worker.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace classroom {

ClassSync::ClassSync(QObject* parent) : QObject(parent) {}

ClassSync::~ClassSync() {
    finish(2000);
    forget();
}

void ClassSync::start(const QString& conninfo, const QString& password,
                      const QString& journalPath) {
    finish(2000);
    forget();
    state_ = SyncState();
    nudges_ = 0;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("class sync"));
    worker_ = new SyncWorker(conninfo, password, journalPath, &canceller_, &nudges_);
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::started, worker_, &SyncWorker::begin);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &SyncWorker::stateChanged, this, [this](const SyncState& s) {
        state_ = s;
        emit stateChanged(s);
    });
    connect(worker_, &SyncWorker::attemptFinished, this, [this](const SyncState& s) {
        state_ = s;
        emit attemptFinished(s);
    });
    connect(thread_, &QThread::finished, this, &ClassSync::stopped);
    thread_->start();
}

void ClassSync::nudge() {
    if (worker_ && !finishing_) {
        ++nudges_;
        QMetaObject::invokeMethod(worker_, &SyncWorker::nudge, Qt::QueuedConnection);
    }
}

int ClassSync::pendingAtLeast() const {
    return state_.pending() + std::max(0, nudges_.load() - state_.counted);
}

int ClassSync::syncNow() {
    const int ticket = ++tickets_;
    if (!worker_ || finishing_) {
        QMetaObject::invokeMethod(
            this, [this, ticket] { emit syncedNow(ticket, state_); }, Qt::QueuedConnection);
        return ticket;
    }
    QMetaObject::invokeMethod(worker_, &SyncWorker::syncNow, Qt::QueuedConnection);
    // Runs on the worker's thread once the attempt has ended, so the word
    // comes here after that attempt's states. This object outlives the
    // thread: its destructor waits for it.
    QMetaObject::invokeMethod(
        worker_,
        [this, ticket] {
            QMetaObject::invokeMethod(
                this, [this, ticket] { emit syncedNow(ticket, state_); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return ticket;
}

bool ClassSync::finish(int msecs) {
    if (!thread_ || thread_->isFinished())
        return true;
    const QDeadlineTimer deadline(msecs);
    if (!finishing_) {
        finishing_ = true;
        worker_->stopBy(deadline); // a batch under way is the last one started
        QMetaObject::invokeMethod(
            worker_, [w = worker_, deadline] { w->finish(deadline); }, Qt::QueuedConnection);
    }
    // a statement still waiting (for a lock another session holds, say) is
    // cancelled in time for the thread to end by the deadline, and so is
    // any the worker starts after that
    constexpr qint64 kCancelMarginMs = 300;
    constexpr qint64 kCancelAgainMs = 50;
    if (thread_->wait(
            QDeadlineTimer(std::max<qint64>(0, deadline.remainingTime() - kCancelMarginMs))))
        return true;
    do {
        canceller_.cancel();
        if (thread_->wait(QDeadlineTimer(std::min(kCancelAgainMs, deadline.remainingTime()))))
            return true;
    } while (!deadline.hasExpired());
    return thread_->isFinished();
}

void ClassSync::forget() {
    if (!thread_)
        return;
    thread_->wait();
    delete thread_; // the worker went with the thread's end
    thread_ = nullptr;
    worker_ = nullptr;
    finishing_ = false;
}

} // namespace classroom
