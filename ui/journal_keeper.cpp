/*
 * Moves the journal of answers between memory and a file on disk, and runs the menu that clears,
 * shows and exports it. Opening is asynchronous: openSaved() and setKeeping(true) ask the session
 * for the file, and opened() follows by signal to set the menu item, start the copy and report.
 * Letting go is done in one pass: the session takes the answers back into memory first, and only
 * then is the file moved aside or deleted. The copy and the export of a kept journal run on
 * threads that are given the file's path, not the session's journal object.
 */
#include "ui/journal_keeper.h"

#include "content/chart_sources.h"
#include "content/topics.h"
#include "session/journal_words.h"
#include "session/session.h"
#include "ui/mastery_page.h"
#include "ui/save_dialog.h"
#include "ui/statistics_window.h"
#include "ui/texts.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

#include <atomic>

namespace {

QString offPath(const QString& path) {
    return path + QStringLiteral(".off");
}

// SQLite's write-ahead log and shared-memory file go together with the database, so that no old
// log is left beside a new journal of the same name. A file that does not exist is simply passed
// over.
void removeJournalFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

JournalKeeper::JournalKeeper(session::Session& session, QWidget* window, QMenuBar* bar)
    : QObject(window), session_(session), window_(window) {
    notify_ = [this](const QString& text) { QMessageBox::warning(window_, tr("Дневник"), text); };
    // The answer is the button's place in `added`. "Отмена" is not in that list, so indexOf()
    // gives -1 for it and for Esc. With two buttons and safe = 1, Enter presses the second one and
    // 1 comes back.
    ask_ = [this](const QString& text, const QStringList& buttons, int safe) {
        QMessageBox box(QMessageBox::Question, tr("Дневник"), text, QMessageBox::NoButton, window_);
        QList<QPushButton*> added;
        for (const QString& b : buttons)
            added << box.addButton(b, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(safe >= 0 ? added[safe] : cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return static_cast<int>(added.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    };

    menu_ = bar->addMenu(QString());
    menu_->setObjectName(QStringLiteral("menuJournal"));
    keep_ = menu_->addAction(QString());
    keep_->setCheckable(true);
    clear_ = menu_->addAction(QString());
    menu_->addSeparator();
    statistics_ = menu_->addAction(QString());
    statistics_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    export_ = menu_->addAction(QString());
    (new ui::Texts(window))->add([this] {
        menu_->setTitle(tr("Дневник"));
        keep_->setText(tr("Вести дневник на этом компьютере"));
        clear_->setText(tr("Очистить дневник…"));
        statistics_->setText(tr("Статистика"));
        export_->setText(tr("Экспорт в CSV…"));
    });
    window->addAction(statistics_);
    // triggered, not toggled: the setChecked() calls elsewhere in this class only correct the tick
    // and must not start setKeeping() again.
    connect(keep_, &QAction::triggered, this, [this](bool on) { setKeeping(on); });
    connect(clear_, &QAction::triggered, this, &JournalKeeper::clearJournal);
    connect(statistics_, &QAction::triggered, this, &JournalKeeper::showStatistics);
    connect(export_, &QAction::triggered, this, &JournalKeeper::exportCsv);
    // the disk failed under an answer: the journal went on in memory
    connect(&session_, &session::Session::journalInMemory, this, [this](const QString& notice) {
        keep_->setChecked(false);
        tell(notice);
    });
    connect(&session_, &session::Session::journalOpened, this, &JournalKeeper::opened);
}

JournalKeeper::~JournalKeeper() {
    // Destroying a QThread that still runs aborts the program, and as a child of this object it
    // would be destroyed right after this body.
    if (backup_)
        backup_->wait(); // a copy half made is no harm, but the thread must end first
}

QString JournalKeeper::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

void JournalKeeper::tell(const QString& notice) {
    if (!notice.isEmpty())
        notify_(notice);
}

void JournalKeeper::openSaved() {
    if (!QFile::exists(defaultPath()))
        return; // no file: the learner never asked for one
    // Set before either branch, since opened() reads it to decide on the copy. A file opened later
    // through the menu alone leaves it false and gets no copy.
    backUpWhenOpen_ = true;
    if (session_.journal().onDisk()) // kept already when asked for before the first paint
        opened({});
    else
        session_.openJournalFile(defaultPath());
}

void JournalKeeper::opened(const QString& notice) {
    keep_->setChecked(session_.journal().onDisk());
    // backup_ is not reset when the thread ends, so a second opening in the same run makes no
    // second copy.
    if (session_.journal().onDisk() && backUpWhenOpen_ && !backup_) {
        // the daily copy on a connection of its own, off the window's thread
        const QString path = session_.journal().path();
        backup_ = QThread::create([path] { journal::Journal::backUp(path, QDate::currentDate()); });
        backup_->setParent(this);
        backup_->start(QThread::LowPriority);
    }
    tell(notice);
    emit openingEnded();
}

void JournalKeeper::setKeeping(bool keep) {
    const QString path = defaultPath();
    if (keep) {
        if (session_.journal().onDisk() || session_.openingJournal())
            return;
        // a journal kept aside earlier is continued, with this run's answers added
        session_.openJournalFile(path, [path] {
            // An existing journal wins: the file kept aside is moved back only when nothing stands
            // at `path`, so it cannot replace newer answers.
            if (!QFile::exists(path))
                journal::Journal::moveFile(offPath(path), path);
        });
        return;
    }
    session_.finishOpening(); // what is being opened now is let go as asked
    if (!session_.journal().onDisk())
        return;
    // Enter keeps the file aside: nothing is lost by a key pressed in haste
    const int choice = ask_(tr("Перестать вести дневник на этом компьютере? Файл "
                               "дневника можно сохранить, чтобы продолжить позже, "
                               "или удалить."),
                            {tr("Удалить файл"), tr("Сохранить файл")}, 1);
    if (choice < 0) {
        // The click has already cleared the tick, so cancelling has to put it back.
        keep_->setChecked(true);
        return;
    }
    emit keepingEnds();
    const journal::Status carried = session_.useJournalMemory();
    if (!carried) // what could not be read stays in the file: kept aside, never deleted
        tell(words::fileNotWritten(carried, path));
    // The file is deleted only if that was chosen and the answers were carried into memory. With
    // choice 0 but a failed carry the condition is false, and the file is moved aside just as for
    // choice 1.
    if (choice == 0 && carried) {
        removeJournalFiles(path);
    } else if (const journal::Status kept = journal::Journal::moveFile(path, offPath(path));
               !kept) {
        tell(words::fileNotWritten(kept, offPath(path)));
    }
    keep_->setChecked(false);
}

void JournalKeeper::clearJournal() {
    if (ask_(tr("Удалить из дневника все ответы? Это нельзя отменить."), {tr("Очистить")}, -1) ==
        0) {
        // Read before the clearing, so that it tells the state the attempt started from; a lock
        // met during an opening gets words of its own.
        const bool opening = session_.openingJournal();
        if (const journal::Status s = session_.clearJournal(); !s)
            tell(opening && s.failure == journal::Failure::Locked
                     ? words::notClearedWhileOpening()
                     : words::notCleared(s, session_.journal().path()));
    }
}

void JournalKeeper::showStatistics() {
    const journal::Mastery mastery = session_.mastery();
    auto* window = new StatisticsWindow(session_.journal(), window_, &mastery);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // close() deletes the window through deleteLater(), so the page that sent the signal is still
    // alive while this handler runs.
    connect(window->masteryPage(), &MasteryPage::drillRequested, this, [this, window](int finding) {
        window->close();
        emit drillRequested(finding);
    });
    window->show();
}

void JournalKeeper::exportCsv() {
    ui::saveFile(window_, tr("Экспорт дневника"), tr("дневник.csv"), QStringLiteral("csv"),
                 QStringLiteral("CSV (*.csv)"),
                 [this](const QString& path) { return exportCsvTo(path); });
}

bool JournalKeeper::exportCsvTo(const QString& path) {
    const journal::Status status = exportWithProgress(path);
    if (!status)
        tell(words::fileNotWritten(status, path));
    return bool(status);
}

journal::Status JournalKeeper::exportWithProgress(const QString& path) {
    if (!session_.journal().onDisk()) // one run's answers: quick
        return session_.journal()
            .exportCsv(path, content::findingTextOfLine, {}, content::topicName)
            .status;
    // a kept journal may be large: written off the window's thread, on a
    // connection of its own, while a progress dialog can stop it
    QProgressDialog progress(tr("Экспорт дневника…"), tr("Отмена"), 0, 100, window_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    // Set on the window's thread and read on the worker's, hence atomic. `status` needs no such
    // care: the worker writes it, and it is read only after wait().
    std::atomic<bool> cancelled = false;
    journal::Status status;
    const QString journalPath = session_.journal().path();
    QThread* worker = QThread::create([&] {
        status = journal::Journal::exportFile(
                     journalPath, path, content::findingTextOfLine,
                     [&](qint64 done, qint64 total) {
                         // 50 of 200 gives 25; an empty journal, with total 0, stays at 0 instead
                         // of dividing by zero.
                         const int percent = total > 0 ? int(done * 100 / total) : 0;
                         // Widgets may be touched only on their own thread, so the call is queued
                         // to the dialog's.
                         QMetaObject::invokeMethod(
                             &progress, [&progress, percent] { progress.setValue(percent); });
                         return !cancelled.load();
                     },
                     content::topicName)
                     .status;
    });
    QEventLoop wait;
    connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
    // Cancelling only raises the flag. The loop goes on until the worker has seen it and finished,
    // because the worker holds references to this function's locals.
    connect(&progress, &QProgressDialog::canceled, &wait, [&cancelled] { cancelled = true; });
    worker->start();
    wait.exec();
    worker->wait();
    delete worker;
    return status;
}

// True lets the window close. Nothing is asked when the answers are on disk already or there are
// none to lose.
bool JournalKeeper::confirmClose() {
    session_.finishOpening(); // the last moment: waited for as a start waits
    const journal::Journal& j = session_.journal();
    if (j.onDisk() || j.count() == 0)
        return true;
    const int choice = ask_(tr("Ответы этого занятия хранятся только в памяти и при выходе "
                               "пропадут. Сохранить дневник на этом компьютере, чтобы продолжить "
                               "его в следующий раз?"),
                            {tr("Сохранить дневник"), tr("Не сохранять")}, 0);
    if (choice < 0)
        return false;
    if (choice == 0) {
        // setKeeping() only starts the opening, so it is waited for here; otherwise onDisk() would
        // be asked too early.
        setKeeping(true);
        session_.finishOpening();
        return session_.journal().onDisk(); // not kept: the learner has been told, and stays
    }
    return true;
}
