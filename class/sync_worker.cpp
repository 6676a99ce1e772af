#include "class/sync_worker.h"

#include "class/outbox.h"
#include "class/server_link.h"

#include <QThread>

#include <algorithm>
#include <cmath>

#include <locale.h>

namespace classroom {

int pauseAfter(int failures) {
    const int doublings = std::clamp(failures - 1, 0, 6); // 2^6 s passes the ceiling
    return std::min(1000 << doublings, 60000);
}

// libpq's and the C library's words in this thread stay English whatever the
// program's locale, so that errors can be told apart by them.
struct SyncWorker::ThreadLocale {
    ThreadLocale() : c(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (c)
            before = uselocale(c);
    }
    ~ThreadLocale() {
        if (c) {
            uselocale(before);
            freelocale(c);
        }
    }
    locale_t c;
    locale_t before = LC_GLOBAL_LOCALE;
};

SyncWorker::SyncWorker(const QString& conninfo, const QString& password, const QString& journalPath,
                       Canceller* canceller, const std::atomic<int>* nudges)
    : conninfo_(conninfo), password_(password), journalPath_(journalPath), canceller_(canceller),
      nudges_(nudges) {
    for (QTimer* t : {&retry_, &soon_, &idle_, &look_})
        t->setSingleShot(true);
    soon_.setInterval(0);
    look_.setInterval(kLookMs);
    connect(&look_, &QTimer::timeout, this, &SyncWorker::look);
    idle_.setInterval(kIdleCloseMs);
    poll_.setInterval(kPollMs);
    connect(&retry_, &QTimer::timeout, this, [this] { attempt(QDeadlineTimer::Forever); });
    connect(&soon_, &QTimer::timeout, this, [this] { attempt(QDeadlineTimer::Forever); });
    connect(&idle_, &QTimer::timeout, this, [this] {
        if (link_)
            link_->close();
        saveMarks(); // a pause in the answers: the file catches up
    });
    connect(&poll_, &QTimer::timeout, this, &SyncWorker::nudge);
}

SyncWorker::~SyncWorker() = default;

void SyncWorker::saveMarks() {
    try {
        if (outbox_)
            outbox_->saveMarks();
        marksSaved_.start();
    } catch (const OutboxError&) {
        // kept in memory; a lost mark only costs sending again
    }
}

void SyncWorker::begin() {
    locale_ = std::make_unique<ThreadLocale>();
    link_ = std::make_unique<ServerLink>(conninfo_, password_, canceller_);
    poll_.start();
    try {
        if (openOutbox())
            count();
    } catch (const OutboxError&) {
        // the attempt below reports it
    }
    report();
    attempt(QDeadlineTimer::Forever);
}

bool SyncWorker::openOutbox() {
    if (outbox_)
        return true;
    try {
        outbox_ = std::make_unique<Outbox>(journalPath_, ServerLink::serverKey(conninfo_));
        return true;
    } catch (const OutboxError& e) {
        state_.error = SyncError::Other;
        state_.detail = QString::fromStdString(e.what());
        return false;
    }
}

void SyncWorker::count() {
    // the nudges first: an answer nudged before this is in the counts below
    if (nudges_)
        state_.counted = nudges_->load();
    state_.pendingAnswers = outbox_->pendingAnswers();
    state_.pendingTests = outbox_->pendingTests();
    // a class known to keep no figures: nothing waits for it
    const int version = link_ ? link_->version() : 0;
    state_.pendingFigures =
        version != 0 && version < ServerLink::kSchemaWithHints ? 0 : outbox_->pendingFigures();
}

void SyncWorker::report() {
    if (everReported_ && state_ == reported_)
        return;
    everReported_ = true;
    reported_ = state_;
    emit stateChanged(state_);
}

bool SyncWorker::pastStop(const QDeadlineTimer& deadline) const {
    return deadline.hasExpired() || QDeadlineTimer::current().deadlineNSecs() > stopBy_;
}

void SyncWorker::nudge() {
    if (!locale_)
        return; // finished
    // A moment later, not at once: the window is still showing the answer
    // that nudged, and answers given together go in one batch.
    if (!look_.isActive())
        look_.start();
}

void SyncWorker::look() {
    try {
        if (openOutbox())
            count();
    } catch (const OutboxError&) {
        // the next attempt reports it
    }
    report();
    attemptSoon();
}

void SyncWorker::attemptSoon() {
    // during a pause the retry comes by itself; after the learner's error only syncNow() tries
    if (!retry_.isActive() && !waitingForLearner_ &&
        (state_.pending() > 0 || state_.pendingFigures > 0))
        soon_.start();
}

void SyncWorker::syncNow() {
    if (!locale_)
        return;
    retry_.stop();
    waitingForLearner_ = false;
    attempt(QDeadlineTimer::Forever);
}

void SyncWorker::failed(SyncError kind, const QString& detail) {
    ++failures_;
    state_.error = kind;
    state_.detail = detail;
    if (needsTheLearner(kind))
        waitingForLearner_ = true;
    else if (kind == SyncError::DayLimit)
        retry_.start(kDayLimitPauseMs); // a new day, or a raised limit, takes long to come
    else
        retry_.start(pauseAfter(failures_));
}

void SyncWorker::attempt(QDeadlineTimer deadline) {
    soon_.stop();
    retry_.stop();
    QString detail;
    const SyncError error = sendAll(deadline, &detail);
    if (error == SyncError::None) {
        failures_ = 0;
        state_.error = SyncError::None;
        if (state_.setAside == 0)
            state_.detail.clear(); // else the server's words on the last row set aside
        idle_.start();
        if (!marksSaved_.isValid() || marksSaved_.hasExpired(kSaveMarksMs))
            saveMarks(); // answering without a pause: now and then all the same
    } else {
        failed(error, detail);
    }
    try {
        if (outbox_)
            count();
    } catch (const OutboxError&) {
        // the counts stay as they were; the next attempt reads them again
    }
    report();
    emit attemptFinished(state_);
}

SyncError SyncWorker::sendAll(QDeadlineTimer deadline, QString* detail) {
    try {
        if (!openOutbox()) {
            *detail = state_.detail;
            return SyncError::Other;
        }
        if (!link_->isOpen()) {
            const int seconds =
                deadline.isForever() ? 5 : int(std::ceil(deadline.remainingTime() / 1000.0));
            const SyncError e = link_->open(seconds);
            state_.teacher = link_->teacher();
            if (e != SyncError::None) {
                *detail = link_->detail();
                return e;
            }
            outbox_->belongsTo(link_->identity());
        }
        while (!pastStop(deadline)) {
            const std::vector<OutgoingAnswer> batch = outbox_->unsentAnswers(kBatch);
            if (batch.empty())
                break;
            if (const SyncError e = sendAnswers(batch, detail); e != SyncError::None)
                return e;
            count();
            report();
        }
        while (!pastStop(deadline) && link_->version() >= ServerLink::kSchemaWithHints) {
            const std::vector<OutgoingFigure> batch = outbox_->unsentFigures(kBatch);
            if (batch.empty())
                break;
            if (const SyncError e = sendFigures(batch, detail); e != SyncError::None)
                return e;
        }
        if (!pastStop(deadline))
            return sendTests(outbox_->unsentTests(), detail);
        return SyncError::None;
    } catch (const OutboxError& e) {
        *detail = QString::fromStdString(e.what());
        return SyncError::Other;
    }
}

SyncError SyncWorker::sendAnswers(const std::vector<OutgoingAnswer>& rows, QString* detail) {
    if (rows.empty())
        return SyncError::None;
    const SyncError e = link_->send(rows);
    if (e == SyncError::None) {
        outbox_->markSent(rows.back());
        state_.sentAnswers += int(rows.size());
        return e;
    }
    if (e != SyncError::Refused) {
        *detail = link_->detail();
        return e;
    }
    if (rows.size() == 1) {
        outbox_->setAside(rows.front());
        ++state_.setAside;
        state_.detail = link_->detail();
        return SyncError::None;
    }
    const auto half = rows.begin() + std::ptrdiff_t(rows.size() / 2);
    if (const SyncError first = sendAnswers({rows.begin(), half}, detail); first != SyncError::None)
        return first;
    return sendAnswers({half, rows.end()}, detail);
}

SyncError SyncWorker::sendTests(const std::vector<FinishedTest>& tests, QString* detail) {
    if (tests.empty())
        return SyncError::None;
    const SyncError e = link_->send(tests);
    if (e == SyncError::None) {
        outbox_->markSent(tests);
        state_.sentTests += int(tests.size());
        return e;
    }
    if (e != SyncError::Refused) {
        *detail = link_->detail();
        return e;
    }
    if (tests.size() == 1) {
        outbox_->setAside(tests.front());
        ++state_.setAside;
        state_.detail = link_->detail();
        return SyncError::None;
    }
    const auto half = tests.begin() + std::ptrdiff_t(tests.size() / 2);
    if (const SyncError first = sendTests({tests.begin(), half}, detail); first != SyncError::None)
        return first;
    return sendTests({half, tests.end()}, detail);
}

SyncError SyncWorker::sendFigures(const std::vector<OutgoingFigure>& rows, QString* detail) {
    if (rows.empty())
        return SyncError::None;
    const SyncError e = link_->send(rows);
    if (e == SyncError::None) {
        outbox_->markSent(rows.back());
        return e;
    }
    if (e != SyncError::Refused) {
        *detail = link_->detail();
        return e;
    }
    if (rows.size() == 1) {
        outbox_->markSent(rows.front()); // passed over: never sent again
        ++state_.setAside;
        state_.detail = link_->detail();
        return SyncError::None;
    }
    const auto half = rows.begin() + std::ptrdiff_t(rows.size() / 2);
    if (const SyncError first = sendFigures({rows.begin(), half}, detail); first != SyncError::None)
        return first;
    return sendFigures({half, rows.end()}, detail);
}

void SyncWorker::finish(QDeadlineTimer deadline) {
    retry_.stop();
    soon_.stop();
    look_.stop();
    idle_.stop();
    poll_.stop();
    // too little time left for a connection and a batch: the next start sends it
    if (locale_ && !waitingForLearner_ &&
        (deadline.isForever() || deadline.remainingTime() > kLastAttemptMinMs)) {
        try {
            if (openOutbox())
                count(); // answers recorded since the last nudge count too
        } catch (const OutboxError&) {
            // the attempt below reports it
        }
        if (state_.pending() > 0 || state_.pendingFigures > 0)
            attempt(deadline);
    }
    saveMarks();
    link_.reset();
    outbox_.reset();
    locale_.reset();
    QThread::currentThread()->quit();
}

} // namespace classroom
