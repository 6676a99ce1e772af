#pragma once

// The learner's class in the window, in the menu "Дневник": "Класс…" opens
// the ClassDialog, a line below it counts what has been sent and what waits
// and another names the last error, in Russian; "Покинуть класс" leaves.
// Joining turns on keeping the journal on this computer, since the file is
// the outbox; keeping it turned off pauses the class until it is on again.
// "Подключиться" logs in once first: only a login that works is kept, and
// the dialog stays open on the field to fix otherwise. A learner's login
// joins (asking first whether answers already in the journal go too); a
// teacher's is kept for "Сводка класса" alone, sending nothing and leaving
// the journal as it is. At start, a learner's class in the settings is
// joined as soon as the journal file is open, and the password is asked for
// once if the server wants one that the password file did not give. Errors
// wait in the menu; a box tells of one only right after "Подключиться".

#include "class/sync_state.h"
#include "ui/class_settings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ClassDialog;
class JournalKeeper;
class QAction;
class QWidget;

namespace classroom {
struct SyncState;
}
namespace session {
class ClassLink;
class Session;
} // namespace session

class ClassMenu : public QObject {
    Q_OBJECT
  public:
    ClassMenu(session::Session& session, JournalKeeper* keeper, QWidget* window);

    session::ClassLink& link() { return *link_; }
    const ClassSettings& settings() const { return settings_; }

    QAction* classAction() const { return class_; } // "Класс…"
    QAction* stateAction() const { return state_; } // "Отправлено: N · ждут: M"
    QAction* errorAction() const { return error_; } // the last error; hidden when none
    QAction* leaveAction() const { return leave_; } // "Покинуть класс"

    // Replace the boxes, e.g. for tests. `runDialog` shows the dialog and
    // returns its result; `askPassword` returns nothing when cancelled;
    // `confirm` asks a question with `yes` as its button.
    void setRunDialog(std::function<int(ClassDialog&)> run) { runDialog_ = std::move(run); }
    void setAskPassword(std::function<std::optional<QString>(const QString&)> ask) {
        askPassword_ = std::move(ask);
    }
    void setNotify(std::function<void(const QString&)> notify) { notify_ = std::move(notify); }
    void setConfirm(std::function<bool(const QString& text, const QString& yes)> confirm) {
        confirm_ = std::move(confirm);
    }
    // Asked on joining with `waiting` answers and tests not yet sent there:
    // true sends them too, false only what comes next.
    void setAskSendEarlier(std::function<bool(int waiting)> ask) {
        askSendEarlier_ = std::move(ask);
    }

    void openDialog(); // what "Класс…" does
    // What "Подключиться" does: one login with `settings` and `password`;
    // when it works, the settings kept, the password remembered or
    // forgotten in the password file, and a learner's class joined with
    // the journal kept on this computer, or a teacher's reached for the
    // summary. Returns the login's error, None when it worked or when the
    // learner declined to join under another login.
    classroom::SyncError apply(const ClassSettings& settings, const QString& password,
                               bool remember);
    // The class is reached with a teacher's login, for "Сводка класса".
    bool teacherLogin() const { return settings_.configured() && settings_.teacher; }
    void leaveClass(); // what "Покинуть класс" does, after asking when answers wait

  signals:
    // Joined the class that `conninfo` names, or left it (both empty); the
    // teacher's summary connects on its own with the same details.
    void classChanged(const QString& conninfo, const QString& password);

  protected:
    // The menu's words follow a change of language
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void keepingChanged(bool on);
    void join();
    void attemptFinished(const classroom::SyncState& state);
    void showState();

    session::Session& session_;
    JournalKeeper* keeper_;
    QWidget* window_;
    session::ClassLink* link_;
    ClassSettings settings_;
    QString password_;               // given this run; never written anywhere
    bool askedPassword_ = false;     // asked once per start at most
    bool reportNext_ = false;        // the next attempt's error goes in a box
    bool askEarlier_ = false;        // the next join asks whether earlier answers go too
    bool passwordCancelled_ = false; // the start's question was cancelled: nothing was sent
    QAction* class_;
    QAction* state_;
    QAction* error_;
    QAction* leave_;
    std::function<int(ClassDialog&)> runDialog_;
    std::function<std::optional<QString>(const QString&)> askPassword_;
    std::function<void(const QString&)> notify_;
    std::function<bool(const QString&, const QString&)> confirm_;
    std::function<bool(int)> askSendEarlier_;
};
