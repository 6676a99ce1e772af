/*
 * Holds at most one current sending engine in sync_, feeds it each record of the session through
 * nudge(), and passes its signals on as its own. join() leaves any earlier class before starting a
 * new engine. leave() detaches the engine, clears what was known of the class, and keeps an engine
 * that is still busy in leaving_ until it reports that it has stopped. The static questions about
 * logins and waiting entries touch none of this state.
 */
#include "session/class_link.h"

#include "class/class_sync.h"
#include "class/conninfo.h"
#include "class/outbox.h"
#include "class/server_link.h"
#include "session/session.h"

#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>

namespace session {

ClassLink::ClassLink(Session& session, QObject* parent) : QObject(parent) {
    connect(&session, &Session::recorded, this, &ClassLink::nudge);
}

ClassLink::~ClassLink() {
    finish(2000);
    delete sync_;
    for (classroom::ClassSync* s : leaving_)
        delete s; // waits for an attempt still under way: libpq's time-outs bound it
}

void ClassLink::join(const QString& conninfo, const QString& password, const QString& journalPath) {
    leave();
    conninfo_ = conninfo;
    password_ = password;
    journalPath_ = journalPath;
    state_ = classroom::SyncState();
    sync_ = new classroom::ClassSync(this);
    // state_ is stored before the signal goes on, so a slot that calls state() reads the same
    // values it was handed.
    connect(sync_, &classroom::ClassSync::stateChanged, this,
            [this](const classroom::SyncState& s) {
                state_ = s;
                emit stateChanged(s);
            });
    connect(sync_, &classroom::ClassSync::attemptFinished, this, &ClassLink::attemptFinished);
    connect(sync_, &classroom::ClassSync::syncedNow, this, &ClassLink::syncedNow);
    sync_->start(conninfo, password, journalPath);
}

void ClassLink::joinWithNewOnly(const QString& conninfo, const QString& password,
                                const QString& journalPath) {
    // The old engine is detached before the journal is marked, and the mark is made before join()
    // starts the new one, which could otherwise send the earlier answers. The leave() inside
    // join() then finds nothing to do.
    leave();
    classroom::Outbox::sendOnlyAfterNow(journalPath, classroom::ServerLink::serverKey(conninfo));
    join(conninfo, password, journalPath);
}

classroom::LoginCheck ClassLink::checkLogin(const QString& conninfo, const QString& password) {
    classroom::LoginCheck check;
    QEventLoop loop;
    QThread* thread = QThread::create(
        [&check, conninfo, password] { check = classroom::checkLogin(conninfo, password); });
    // The loop lives in the caller's thread, so quit() arrives queued: a login that ends before
    // exec() begins still ends the loop.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    return check;
}

QStringList ClassLink::otherLogins(const QString& conninfo, const QString& journalPath) {
    QStringList sent = classroom::Outbox::loginsThatSent(journalPath);
    if (sent.isEmpty())
        return sent;
    QString login;
    if (const std::optional<classroom::ConnInfo> info = classroom::ConnInfo::parse(conninfo))
        login = info->value(QStringLiteral("user"));
    if (login.isEmpty())
        login = qEnvironmentVariable("PGUSER");
    if (login.isEmpty())
        login = classroom::checkLogin(conninfo, QString()).login;
    // With anna and boris as senders, login anna gives an empty list, while vera gives both names.
    if (!login.isEmpty() && sent.contains(login))
        return {};
    return sent;
}

int ClassLink::waitingFor(const QString& conninfo, const QString& journalPath) {
    return classroom::Outbox::waitingFor(journalPath, classroom::ServerLink::serverKey(conninfo));
}

void ClassLink::leave() {
    if (!sync_)
        return;
    classroom::ClassSync* s = std::exchange(sync_, nullptr);
    // Must precede the stopped connection below, which it would also cut; without it a late report
    // could overwrite the cleared state_.
    s->disconnect(this);
    conninfo_.clear();
    password_.clear();
    journalPath_.clear();
    state_ = classroom::SyncState();
    emit stateChanged(state_);
    // later, not now: leave() may be called from the engine's own signal
    if (s->finish(0)) {
        s->deleteLater();
        return;
    }
    // gone once its thread has ended, which a batch under way may delay
    leaving_.push_back(s);
    connect(s, &classroom::ClassSync::stopped, this, [this, s] {
        std::erase(leaving_, s);
        s->deleteLater();
    });
}

void ClassLink::nudge() {
    if (sync_)
        sync_->nudge();
}

int ClassLink::pendingAtLeast() const {
    return sync_ ? sync_->pendingAtLeast() : state_.pending();
}

int ClassLink::syncNow() {
    if (sync_)
        return sync_->syncNow();
    return 0;
}

bool ClassLink::finish(int msecs) {
    return !sync_ || sync_->finish(msecs);
}

} // namespace session
