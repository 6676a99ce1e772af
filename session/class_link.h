#pragma once

// A learner's class as both front ends hold it beside their session: the
// journal file, which is the outbox, sent to a class server by a
// classroom::ClassSync that is nudged after every answer and finished test
// the session records. Nothing here waits for the network except finish(),
// on quit, bounded by its time.
//
//     ClassLink link(session);
//     link.join(QStringLiteral("host=/srv/class dbname=class user=anna"), password,
//               session.journal().path());
//     ...answers go by themselves; link.state() counts them...
//     link.finish(2000); // on quit

#include "class/login_check.h"
#include "class/sync_state.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace classroom {
class ClassSync;
}

namespace session {

class Session;

class ClassLink : public QObject {
    Q_OBJECT
  public:
    explicit ClassLink(Session& session, QObject* parent = nullptr);
    ~ClassLink() override; // finish(2000) when still in a class

    // Sends the journal file at `journalPath` (the session's journal, on
    // disk) to the class that the libpq connection string `conninfo` names,
    // logged in with `password`; an empty one lets libpq find it in
    // PGPASSWORD or the password file. A class joined before is left first.
    void join(const QString& conninfo, const QString& password, const QString& journalPath);
    // As join(), but the answers and finished tests already in the journal
    // are never sent to this class: only what comes after. The journal file
    // keeps the choice.
    void joinWithNewOnly(const QString& conninfo, const QString& password,
                         const QString& journalPath);
    // One login to the class, made and closed, on a thread of its own while
    // the caller's events go on; returns when it has ended.
    static classroom::LoginCheck checkLogin(const QString& conninfo, const QString& password);
    // The logins that have sent from the journal file at `journalPath` when
    // the login `conninfo` reaches is none of them: sending what waits would
    // put it in a new name. The login is the string's user, else PGUSER,
    // else the one the server says at a login made here (blocking, at most
    // its time-out); one that cannot be told counts as new. Empty when
    // nothing was sent from the file, or the login is one that sent.
    static QStringList otherLogins(const QString& conninfo, const QString& journalPath);
    // What a journal file at `journalPath` holds that has not gone to the
    // class `conninfo` names (answers and finished tests); 0 when none or unreadable.
    static int waitingFor(const QString& conninfo, const QString& journalPath);

    // Stops sending at once: no last attempt, and no wait for an attempt
    // under way, which ends on its own.
    void leave();
    bool joined() const { return sync_ != nullptr; }

    // The class joined: its connection string, and the password given to
    // join() for this run (empty when libpq finds it). Empty when in none.
    const QString& conninfo() const { return conninfo_; }
    const QString& password() const { return password_; }
    const QString& journalPath() const { return journalPath_; }

    // The latest state reported; a new one with each join().
    const classroom::SyncState& state() const { return state_; }
    // What waits at least, also while an attempt is under way (which counts
    // nothing): the state's count and every answer or test recorded since.
    int pendingAtLeast() const;
    // Whether the role logged in is one of the class's teachers (a member of
    // kvorinta_teacher): known once an attempt has logged in.
    bool teacher() const { return state_.teacher; }

    // An attempt now, even after an error that stopped the retries;
    // syncedNow() with the number returned follows once it has ended.
    int syncNow();
    // The last attempt of at most `msecs` (on quit); nothing is sent after it.
    bool finish(int msecs = 2000);

  signals:
    void stateChanged(const classroom::SyncState& state);
    void attemptFinished(const classroom::SyncState& state);
    void syncedNow(int ticket, const classroom::SyncState& state);

  private:
    void nudge();

    classroom::ClassSync* sync_ = nullptr;       // a child
    std::vector<classroom::ClassSync*> leaving_; // children whose thread has yet to end
    QString conninfo_;
    QString password_;
    QString journalPath_;
    classroom::SyncState state_;
};

} // namespace session
