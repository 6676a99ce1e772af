#pragma once

// The journal in the window: the menu "Дневник" — keeping the journal on this
// computer (the file's presence is the setting), clearing it, its statistics
// and its export for a teacher. By default it lives in memory and the
// program writes nothing to disk; closing the program offers to keep the
// answers given in memory.

#include "journal/status.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QThread;
class QWidget;

namespace session {
class Session;
}

class JournalKeeper : public QObject {
    Q_OBJECT
  public:
    JournalKeeper(session::Session& session, QWidget* window, QMenuBar* bar);
    ~JournalKeeper() override;

    // Where the journal file lives: the platform's application data folder.
    static QString defaultPath();

    // After the window first shows: continues the journal file if there is
    // one, opened off the window's thread (openingEnded() when done), and
    // then makes the day's copy.
    void openSaved();

    // Replace the boxes that tell and ask the learner, e.g. for tests.
    // `ask` offers `buttons` and "Отмена"; it returns the index of the chosen
    // button, -1 when cancelled. The safe answer, the one Enter gives, is
    // button `safe`, or "Отмена" when it is -1; Esc always cancels.
    using Ask = std::function<int(const QString& text, const QStringList& buttons, int safe)>;
    void setNotify(std::function<void(const QString&)> notify) { notify_ = std::move(notify); }
    void setAsk(Ask ask) { ask_ = std::move(ask); }

    QMenu* menu() const { return menu_; }
    QAction* keepAction() const { return keep_; }
    QAction* clearAction() const { return clear_; }
    QAction* statisticsAction() const { return statistics_; }
    QAction* exportAction() const { return export_; }

    // What the checkable item does. Keeping opens the file off the window's
    // thread (openingEnded() when done); the item shows whether it is kept.
    void setKeeping(bool keep);
    void clearJournal(); // what "Очистить дневник…" does, after asking
    void showStatistics();
    void exportCsv();                      // asks where, then writes
    bool exportCsvTo(const QString& path); // says so when it cannot write
    // The export to `path`: a kept journal is written off the window's
    // thread with a progress dialog that can cancel it.
    journal::Status exportWithProgress(const QString& path);
    // The window is closing: when this run's answers live only in memory,
    // offers once to keep them on this computer. False to stay open.
    bool confirmClose();

  signals:
    // Keeping the journal file ends now: it is about to be let go, moved or deleted.
    void keepingEnds();
    // "Освоение" asked for a drill of one finding's charts (its lowest line).
    void drillRequested(int finding);
    // Opening the journal file is done, kept or not; the learner has been told.
    void openingEnded();

  private:
    void tell(const QString& notice);
    void opened(const QString& notice);

    session::Session& session_;
    QWidget* window_;
    std::function<void(const QString&)> notify_;
    Ask ask_;
    QMenu* menu_;
    QAction* keep_;
    QAction* clear_;
    QAction* statistics_;
    QAction* export_;
    QThread* backup_ = nullptr;   // the daily copy, made once per run
    bool backUpWhenOpen_ = false; // a start's journal: copied once it is open
};
