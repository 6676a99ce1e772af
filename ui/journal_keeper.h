#pragma once

// The journal in the window: records every answer before its verdict is
// shown, and offers the menu "Дневник" — keeping the journal on this
// computer (the file's presence is the setting), clearing it, its statistics
// and its export for a teacher. By default it lives in memory and the
// program writes nothing to disk.

#include "journal/journal.h"
#include "quiz/practice.h"
#include "quiz/quiz.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QThread;
class TfMain;

class JournalKeeper : public QObject {
    Q_OBJECT
  public:
    explicit JournalKeeper(TfMain* window);
    ~JournalKeeper() override;

    // Where the journal file lives: the platform's application data folder.
    static QString defaultPath();

    journal::Journal& journal() { return *journal_; }
    const QString& run() const { return run_; }

    // After the window first shows: continues the journal file if there is one.
    void openSaved();
    // A question was set up: its time starts, its next answer is a first one.
    void questionSetUp();
    // Records the answer judged now, with the mode of the command that set
    // the question up.
    void record(const quiz::AnswerResult& result, bool afterExplanation);
    // The next set-up comes from this command ("mistakes", "review"); any
    // other set-up is "free".
    void setNextMode(const QString& mode) { nextMode_ = mode; }
    const QString& mode() const { return mode_; }
    // The next set-up is a chart drawn at this level ("easy" ...) from this
    // seed; an empty level: a numbered chart.
    void setNextChart(const QString& level, quint64 seed) {
        nextLevel_ = level;
        nextSeed_ = seed;
    }
    // Answers belong to this timed test while it runs (0: none).
    void setTestId(qint64 id) { testId_ = id; }

    // The boxes and mistakes, from the journal's first answers.
    const quiz::Practice& practice() const { return practice_; }

    // Replace the boxes that tell and ask the learner, e.g. for tests.
    // `ask` returns the index of the chosen button, -1 when cancelled.
    void setNotify(std::function<void(const QString&)> notify) { notify_ = std::move(notify); }
    void setAsk(std::function<int(const QString&, const QStringList&)> ask) {
        ask_ = std::move(ask);
    }

    QMenu* menu() const { return menu_; }
    QAction* keepAction() const { return keep_; }
    QAction* clearAction() const { return clear_; }
    QAction* statisticsAction() const { return statistics_; }
    QAction* exportAction() const { return export_; }

    void setKeeping(bool keep); // what the checkable item does
    void clearJournal();        // what "Очистить дневник…" does, after asking
    void showStatistics();
    void exportCsv();

  private:
    void tell(const QString& notice);
    void reloadPractice();

    TfMain* window_;
    std::unique_ptr<journal::Journal> journal_;
    QString run_;
    int seq_ = 0;
    QElapsedTimer sinceSetUp_;
    bool answeredSinceSetUp_ = false;
    QString mode_ = QStringLiteral("free");
    qint64 testId_ = 0;
    QString nextMode_ = QStringLiteral("free");
    QString level_, nextLevel_; // of the drawn chart on the screen, of the next
    quint64 seed_ = 0, nextSeed_ = 0;
    quiz::Practice practice_;
    std::function<void(const QString&)> notify_;
    std::function<int(const QString&, const QStringList&)> ask_;
    QMenu* menu_;
    QAction* keep_;
    QAction* clear_;
    QAction* statistics_;
    QAction* export_;
    QThread* backup_ = nullptr; // the daily copy, made once per run
};
