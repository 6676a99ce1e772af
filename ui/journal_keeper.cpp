#include "ui/journal_keeper.h"

#include "content/chart_sources.h"
#include "journal/from_quiz.h"
#include "session/journal_words.h"
#include "ui/f_main.h"
#include "ui/statistics_window.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace {

QString offPath(const QString& path) {
    return path + QStringLiteral(".off");
}

void removeJournalFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

JournalKeeper::JournalKeeper(TfMain* window)
    : QObject(window), window_(window), journal_(std::make_unique<journal::Journal>()),
      run_(QUuid::createUuid().toString(QUuid::WithoutBraces)), practice_(quiz::kQuestionCount) {
    notify_ = [this](const QString& text) {
        QMessageBox::information(window_, QStringLiteral("Дневник"), text);
    };
    ask_ = [this](const QString& text, const QStringList& buttons) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Дневник"), text,
                        QMessageBox::NoButton, window_);
        QList<QPushButton*> added;
        for (const QString& b : buttons)
            added << box.addButton(b, QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.exec();
        return static_cast<int>(added.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    };

    menu_ = window->menuBar()->addMenu(QStringLiteral("Дневник"));
    menu_->setObjectName(QStringLiteral("menuJournal"));
    keep_ = menu_->addAction(QStringLiteral("Вести дневник на этом компьютере"));
    keep_->setCheckable(true);
    clear_ = menu_->addAction(QStringLiteral("Очистить дневник…"));
    menu_->addSeparator();
    statistics_ = menu_->addAction(QStringLiteral("Статистика"));
    statistics_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    export_ = menu_->addAction(QStringLiteral("Экспорт в CSV…"));
    window->addAction(statistics_);
    connect(keep_, &QAction::triggered, this, [this](bool on) { setKeeping(on); });
    connect(clear_, &QAction::triggered, this, &JournalKeeper::clearJournal);
    connect(statistics_, &QAction::triggered, this, &JournalKeeper::showStatistics);
    connect(export_, &QAction::triggered, this, &JournalKeeper::exportCsv);
}

JournalKeeper::~JournalKeeper() {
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
    tell(words::openingNotice(journal_->useFile(defaultPath()), defaultPath()));
    keep_->setChecked(journal_->onDisk());
    if (journal_->onDisk() && !backup_) {
        // the daily copy on a connection of its own, off the window's thread
        const QString path = journal_->path();
        backup_ = QThread::create([path] { journal::Journal::backUp(path, QDate::currentDate()); });
        backup_->setParent(this);
        backup_->start(QThread::LowPriority);
    }
    reloadPractice();
}

void JournalKeeper::reloadPractice() {
    practice_ = quiz::Practice(quiz::kQuestionCount);
    for (const quiz::FirstAnswer& a : journal_->firstAnswers())
        practice_.add(a);
}

void JournalKeeper::questionSetUp() {
    sinceSetUp_.start();
    answeredSinceSetUp_ = false;
    mode_ = nextMode_;
    nextMode_ = QStringLiteral("free");
    level_ = nextLevel_;
    seed_ = nextSeed_;
    nextLevel_.clear();
    nextSeed_ = 0;
}

void JournalKeeper::record(const quiz::AnswerResult& result, bool afterExplanation) {
    journal::Answer a = journal::fromResult(result, content::findingLine);
    a.timeMs = QDateTime::currentMSecsSinceEpoch();
    a.run = run_;
    a.seq = ++seq_;
    a.mode = mode_;
    a.testId = testId_;
    a.seconds = std::min(sinceSetUp_.isValid() ? sinceSetUp_.elapsed() / 1000.0 : 0.0,
                         journal::kMaxSeconds);
    a.first = !answeredSinceSetUp_;
    a.afterExplanation = afterExplanation;
    a.level = level_;
    a.seed = seed_;
    answeredSinceSetUp_ = true;
    if (!journal_->record(a) && journal_->onDisk()) {
        // the disk failed under us: go on in memory, carrying what was kept, and say so once
        journal_->useMemory();
        keep_->setChecked(false);
        journal_->record(a);
        tell(words::recordingMovedToMemory());
    }
    if (a.first && a.question >= 1) // drawn charts move no box
        practice_.add({a.question, a.timeMs, a.right, a.afterExplanation});
}

void JournalKeeper::setKeeping(bool keep) {
    const QString path = defaultPath();
    if (keep) {
        // a journal kept aside earlier is continued, with this run's answers added
        if (!QFile::exists(path) && QFile::exists(offPath(path)))
            QFile::rename(offPath(path), path);
        tell(words::openingNotice(journal_->useFile(path), path));
        keep_->setChecked(journal_->onDisk());
        reloadPractice();
        return;
    }
    if (!journal_->onDisk())
        return;
    const int choice =
        ask_(QStringLiteral("Перестать вести дневник на этом компьютере. Удалить "
                            "файл дневника или сохранить его, чтобы продолжить позже?"),
             {QStringLiteral("Удалить"), QStringLiteral("Сохранить")});
    if (choice < 0) {
        keep_->setChecked(true);
        return;
    }
    const journal::Status carried = journal_->useMemory();
    if (!carried) // what could not be read stays in the file: kept aside, never deleted
        tell(words::fileNotWritten(carried, path));
    if (choice == 0 && carried) {
        removeJournalFiles(path);
    } else {
        QFile::remove(offPath(path));
        QFile::rename(path, offPath(path));
    }
    keep_->setChecked(false);
}

void JournalKeeper::clearJournal() {
    if (ask_(QStringLiteral("Удалить из дневника все ответы? Это нельзя отменить."),
             {QStringLiteral("Очистить")}) == 0) {
        if (const journal::Status s = journal_->clear(); !s)
            tell(words::fileNotWritten(s, journal_->path()));
        reloadPractice();
    }
}

void JournalKeeper::showStatistics() {
    auto* window = new StatisticsWindow(*journal_, window_, &practice_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void JournalKeeper::exportCsv() {
    const QString path = QFileDialog::getSaveFileName(
        window_, QStringLiteral("Экспорт дневника"),
        QDir::home().filePath(QStringLiteral("дневник.csv")), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (const auto written = journal_->exportCsv(path, content::findingTextOfLine); !written.status)
        tell(words::fileNotWritten(written.status, path));
}
