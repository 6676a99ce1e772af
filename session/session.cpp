/*
 * Stands between the quiz engine and the screen, turning a learner's choices into questions,
 * answers into journal rows, and runs of questions into tests and drills. The engine is given the
 * session as its window, so a question set up through settingUp comes back through showChart or
 * showGeneratedChart, where the state kept for one question starts afresh. An answer is judged,
 * queued by record and sent to the journal by writeRows, which keeps the queues while another
 * program holds the file. Tests and drills hold their own progress but share this path, and a
 * question set up in another mode ends a drill. The journal file can be opened on a worker thread;
 * its result is taken up on the session's own thread.
 */
#include "session/session.h"

#include "class/test_name.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "content/topics.h"
#include "journal/from_quiz.h"
#include "quiz/finding_draw.h"
#include "session/journal_words.h"
#include "session/messages.h"

#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace session {

// Exists from openJournalFile until takeUp is done with it, so a non-null opening_ means that an
// opening is under way. It can span several rounds, each with its own worker and outcome.
struct Session::Opening {
    QString path;
    // Run on the worker before the first round's preparation; prepareRound swaps it for an empty
    // function, so later rounds go without it.
    std::function<void()> first;
    QThread* worker = nullptr;                 // the round under way
    // Shared with the worker's function, which holds its own reference; it is read here after the
    // worker has been waited for.
    std::shared_ptr<journal::Opened> prepared; // its outcome, written there
    QElapsedTimer since;                       // the first round's start
    QString setAside;                          // what a round set aside
};

// Tells a caller what to hold back while a test runs. Some of the methods behind these commands
// throw during a test, but newChart, review and mistakes make no such check, so the question has
// to be asked before calling them. A command missing from the list gives false.
bool waitsDuringTest(Command command) {
    switch (command) {
    case Command::ChooseQuestion:
    case Command::RandomQuestion:
    case Command::Reset:
    case Command::Mistakes:
    case Command::Review:
    case Command::Explain:
    case Command::NewChart:
    case Command::StartTest:
    case Command::Drill:
    case Command::Hint:
    case Command::Derive:
        return true;
    }
    return false;
}

// quiz_ gets this session as its window and `random` as its source, while choices_ serves the
// session's own picks, so those picks take nothing from the engine's sequence. run_ is new for
// each session and, together with seq_, puts its journal rows in order.
Session::Session(quiz::QuizWindow& screen, Clock& clock, quiz::RandomSource random,
                 std::optional<quiz::RandomSource> choices, std::function<quint64()> chartSeed,
                 QObject* parent)
    : QObject(parent), screen_(screen), clock_(clock),
      choices_(choices ? *choices : quiz::RandomSource(QRandomGenerator::system()->generate())),
      chartSeed_(std::move(chartSeed)), quiz_(static_cast<quiz::QuizWindow&>(*this), random),
      journal_(std::make_unique<journal::Journal>()), practice_(quiz::kQuestionCount),
      run_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    // An empty function means that no seed source was given: drawn charts then take 64-bit seeds
    // from the system generator.
    if (!chartSeed_)
        chartSeed_ = [] { return QRandomGenerator::system()->generate64(); };
}

Session::~Session() {
    close();
}

// The view passed on copies no bytes; `text` is a named variable so that they live through the
// call.
void Session::start() {
    const QByteArray text = content::findingsText();
    quiz_.start(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

// Does its work once; the destructor may call it again without effect. The order matters: an
// opening is finished first, because taking it up can change test ids, then the test is stopped,
// which queues its last rows, and then the queues are written.
void Session::close() {
    if (closed_)
        return;
    finishOpening();
    if (unwritten() > 0 || test_) { // the last chance: waited for as long as a start waits
        journal_->setWriteWaitMs(journal::Journal::kLongWaitMs);
        // With retry_ null, writeRows can't put a locked write off to a timer that may no longer
        // get to fire: what the file won't take goes to memory instead.
        if (retry_)
            retry_->stop();
        retry_ = nullptr;
    }
    if (test_) { // kept as interrupted; nobody is left to show its result
        // Holds back this object's signals, such as recorded and testEnded, until the block ends;
        // the rows are still written and lastTest_ is still set.
        const QSignalBlocker quiet(this);
        stopTest();
    }
    writeRows();
    quiz_.close();
    closed_ = true;
}

// Swaps long blocking writes for short ones repeated by a timer. From then on a locked file leaves
// rows in the queues instead of holding up the caller, and clearJournal refuses rather than wait
// for an opening.
void Session::setShortWaits() {
    constexpr int kWaitMs = 100; // a key press's worth
    constexpr int kRetryMs = 250;
    journal_->setWriteWaitMs(kWaitMs);
    // A second call sets the wait again but keeps the one timer and its one connection.
    if (!retry_) {
        retry_ = new QTimer(this);
        // Single shot, because writeRows starts it again for each further locked try; the retries
        // end by themselves once the rows are written or the time runs out.
        retry_->setSingleShot(true);
        retry_->setInterval(kRetryMs);
        connect(retry_, &QTimer::timeout, this, [this] {
            writeRows();
            if (unwritten() == 0)
                emit recorded();
        });
    }
}

// Sends the three queues to the journal. The result is empty when there was nothing to write, when
// the write succeeded or when it was put off; text comes back when the journal has just moved from
// disk to memory. Rows put off stay queued and go out with the next call, whoever makes it.
QString Session::writeRows() {
    if (unwritten() == 0)
        return {};
    journal::Outcome<std::map<qint64, qint64>> written;
    journal::Status& s = written.status;
    // A lone answer or check takes the overload for one row, which returns no ids. None are needed
    // there: a negative testId_ has its row in unwrittenTests_, and that leads to the batch call
    // below.
    if (unwrittenTests_.empty() && unwritten_.size() == 1 && unwrittenChecks_.empty())
        s = journal_->record(unwritten_.front());
    else if (unwrittenTests_.empty() && unwritten_.empty() && unwrittenChecks_.size() == 1)
        s = journal_->record(unwrittenChecks_.front());
    else
        written = journal_->record(unwrittenTests_, unwritten_, unwrittenChecks_);
    // held by another program: again in a moment, for as long in all as a
    // patient write would have waited
    if (!s && s.failure == journal::Failure::Locked && retry_) {
        // Started at the first locked try and left running through the retries, so the limit
        // covers them together rather than one at a time.
        if (!waiting_.isValid())
            waiting_.start();
        if (!waiting_.hasExpired(journal::Journal::kLongWaitMs)) {
            retry_->start();
            return {};
        }
    }
    // Written or given up, this wait is over; the next locked write gets the full time again.
    waiting_.invalidate();
    QString notice;
    // The whole batch is recorded again, now in memory. The queues are emptied below whatever this
    // second try gives, so the same rows aren't tried a third time.
    if (!s) {
        notice = toMemory();
        written = journal_->record(unwrittenTests_, unwritten_, unwrittenChecks_);
    }
    // the test under way goes on under the id its row was given (none when
    // even memory could not take the row: no answer is put under another's)
    if (testId_ < 0) {
        // With testId_ at -1 and the map holding -1 → 7, the test goes on as 7. With no entry it
        // becomes 0, the id that answers outside a test carry.
        const auto made = written.value.find(testId_);
        testId_ = made != written.value.end() ? made->second : 0;
    }
    unwrittenTests_.clear();
    unwritten_.clear();
    unwrittenChecks_.clear();
    if (retry_)
        retry_->stop();
    return notice;
}

// The blocking way to change files. An opening under way is finished first, and waiting rows are
// offered to the present journal before it is exchanged; any still left are renumbered by tookUp.
QString Session::useJournalFile(const QString& path) {
    finishOpening();
    writeRows();
    return tookUp(journal_->useFile(path), path);
}

QString Session::tookUp(const journal::Opened& opened, const QString& path) {
    // a test under way goes on under the id its row has in the file, and so
    // does what still waits to be written under it
    const auto carried = [&](qint64& id) {
        if (const auto to = opened.testIds.find(id); id > 0 && to != opened.testIds.end())
            id = to->second;
    };
    carried(testId_);
    for (journal::TestRow& t : unwrittenTests_)
        carried(t.id);
    for (journal::Answer& a : unwritten_)
        carried(a.testId);
    // The journal may now hold other answers than before, so the standing mistakes are worked out
    // again from it.
    reloadPractice();
    return words::openingNotice(opened, path);
}

// Returns while a worker prepares the file; the outcome comes with journalOpened. During an
// opening a second request is dropped, together with its `first`.
void Session::openJournalFile(const QString& path, std::function<void()> first) {
    if (opening_)
        return;
    writeRows();
    opening_ = std::make_unique<Opening>();
    opening_->path = path;
    opening_->first = std::move(first);
    opening_->since.start();
    prepareRound();
}

void Session::prepareRound() {
    // each round waits on the worker for what is left of a start's patience
    constexpr qint64 kLeastWaitMs = 100;
    Opening& o = *opening_;
    // Had 300 ms passed since the first round began, this one would wait for kLongWaitMs less 300.
    // Once that remainder falls below 100 ms, 100 is used, so a late round still gets a real try.
    const int waitMs =
        int(std::max(kLeastWaitMs, journal::Journal::kLongWaitMs - o.since.elapsed()));
    auto prepared = std::make_shared<journal::Opened>();
    // The function owns copies of what it needs and touches no member of the session, so the two
    // threads share nothing but `prepared`.
    QThread* worker =
        QThread::create([prepared, path = o.path, first = std::exchange(o.first, {}), waitMs] {
            if (first)
                first();
            *prepared = journal::Journal::prepareFile(path, waitMs);
        });
    o.worker = worker;
    o.prepared = prepared;
    // With `this` as context the slot runs on the session's thread. The comparison drops the
    // signal of a worker that finishOpening has already taken up and deleted.
    connect(worker, &QThread::finished, this, [this, worker] {
        if (opening_ && opening_->worker == worker)
            takeUp(false);
    });
    worker->start();
}

// Ends a round: the prepared file is put to use, or another round begins. With `patient` set no
// new round starts, so finishOpening can count on opening_ being empty afterwards.
void Session::takeUp(bool patient) {
    Opening& o = *opening_;
    // The worker writes the outcome, so it must have ended before that is read or the thread
    // object deleted.
    o.worker->wait();
    delete o.worker;
    o.worker = nullptr;
    const journal::Opened prepared = *o.prepared;
    if (!prepared.setAside.isEmpty())
        o.setAside = prepared.setAside;
    journal::Opened opened = prepared;
    // A failed preparation skips all this: the present journal stays in use, and the failed status
    // goes on to the notice.
    if (prepared.status) {
        writeRows();
        opened = journal_->useFile(o.path, patient ? journal::Wait::Long : journal::Wait::Short);
        // another program wrote the file between the rounds, or changed it:
        // made ready again on the worker, for as long as a start would wait
        if (!patient && !opened.status &&
            (opened.unprepared || opened.status.failure == journal::Failure::Locked) &&
            !o.since.hasExpired(journal::Journal::kLongWaitMs)) {
            prepareRound();
            return;
        }
    }
    // A later round may find nothing to set aside; what an earlier one moved is still reported.
    if (opened.setAside.isEmpty())
        opened.setAside = o.setAside;
    // Copied because `o` dies with opening_ on the next line. opening_ is emptied before the
    // signal, so a slot of journalOpened can begin another opening.
    const QString path = o.path;
    opening_.reset();
    const QString notice = tookUp(opened, path);
    emit journalOpened(notice);
}

void Session::finishOpening() {
    if (opening_)
        takeUp(true);
}

// The rows are written after the switch, so the waiting ones go into memory without another try at
// the file.
journal::Status Session::useJournalMemory() {
    finishOpening();
    const journal::Status s = journal_->useMemory();
    writeRows(); // what still waited for the file stays with the journal
    return s;
}

// Gives Locked at once when short waits are on and a file is being opened; otherwise it finishes
// the opening first. If the clearing fails, the waiting rows stay queued.
journal::Status Session::clearJournal() {
    // the window never waits for an opening: the learner clears once it is done
    if (opening_ && retry_)
        return {journal::Failure::Locked, QStringLiteral("the journal file is being opened")};
    finishOpening();
    // held by another program longer than a write waits: nothing is cleared,
    // and the learner is told so, rather than cleared later behind their back
    const journal::Status s = journal_->clear();
    if (s) { // what waited was given before the clearing; tests' rows stay
        unwritten_.clear();
        unwrittenChecks_.clear();
        writeRows();
    }
    reloadPractice();
    return s;
}

// After the first switch the journal is no longer on disk, so later calls return empty text and
// emit nothing.
QString Session::toMemory() {
    if (!journal_->onDisk())
        return {};
    // the disk failed under us: go on in memory, carrying what was kept, and say so once
    journal_->useMemory();
    const QString notice = messages::journalInMemory();
    emit journalInMemory(notice);
    return notice;
}

void Session::reloadPractice() {
    practice_ = quiz::Practice(quiz::kQuestionCount);
    for (const quiz::FirstAnswer& a : journal_->latestFirstAnswers())
        practice_.add(a);
}

// Starts the state of a new question; showChart and showGeneratedChart call it before the screen
// draws. Hints, figure attempts and the first-answer mark must start over here, or they would be
// recorded against the next question.
void Session::noteSetUp() {
    mode_ = nextMode_;
    // Used up once: a chart shown without settingUp counts as Free.
    nextMode_ = Mode::Free;
    // the drill's topic stays with its question, answered again after the drill ended too
    topic_ = mode_ == Mode::Drill && drill_ ? drill_->settings.topic : QString();
    setUpAtMs_ = clock_.steadyMs();
    answeredSinceSetUp_ = false;
    explainedSinceSetUp_ = false;
    hintSteps_ = 0;
    hintCells_.clear();
    struckSlot_ = 0;
    figures_ = {};
    emit questionSetUp();
}

// drawn_ is emptied before noteSetUp emits questionSetUp, so a listener doesn't take the previous
// drawn chart for the present one.
void Session::showChart(int n) {
    drawn_.reset();
    noteSetUp();
    screen_.showChart(n);
}

void Session::showGeneratedChart() {
    if (!pending_)
        throw std::logic_error("a drawn chart set up without being drawn");
    drawn_ = pending_;
    noteSetUp();
    screen_.showGeneratedChart();
}

// `mode` and `chart` can't be passed through the engine, so they are left in nextMode_ and
// pending_ for the show call made during setUp. Both are cleared on success and on failure, so
// neither reaches a later question.
void Session::settingUp(Mode mode, const std::optional<content::FreshChart>& chart,
                        const std::function<void()>& setUp) {
    nextMode_ = mode;
    pending_ = chart;
    try {
        setUp();
    } catch (...) {
        nextMode_ = Mode::Free;
        pending_.reset();
        throw;
    }
    nextMode_ = Mode::Free;
    pending_.reset();
    // Reached after a successful set-up, so a question that couldn't be set up leaves the drill
    // running.
    if (drill_ && mode != Mode::Drill) // another question chosen: the drill is left
        leaveDrill();
}

void Session::setUpQuestion() {
    settingUp(Mode::Free, std::nullopt, [this] { quiz_.setUpQuestion(); });
}

void Session::randomQuestion() {
    settingUp(Mode::Free, std::nullopt, [this] { quiz_.randomQuestion(); });
}

// setUpQuestion takes no number, so the number has to be on the screen before it runs.
void Session::setUpNumbered(int q, Mode mode) {
    screen_.setQuestionNumber(q);
    settingUp(mode, std::nullopt, [this] { quiz_.setUpQuestion(); });
}

void Session::newChart(chart::Level level) {
    // one choice, weighted towards the weakest findings
    const std::vector<int>& lines = content::freshFindings();
    // The records are asked for in the order of `lines`, so the index drawn from their weights
    // also picks the finding. Answers are looked at from kWeakestWindowMs before now.
    const std::vector<quiz::FindingRecord> records =
        journal_->findingRecords(lines, clock_.nowMs() - quiz::kWeakestWindowMs);
    const int i = quiz::drawWeighted(quiz::findingWeights(records),
                                     [this](int total) { return choose(total); });
    const quint64 seed = chartSeed_();
    setUpChart(content::drawFreshChart(lines[static_cast<std::size_t>(i)], level, seed), Mode::New);
}

// The pool of wrong options is made for as many options as the screen has.
void Session::setUpChart(const content::FreshChart& chart, Mode mode) {
    const std::vector<int> lookAlikes = content::wrongOptionPool(chart, screen_.optionCount());
    settingUp(mode, chart, [&] { quiz_.setUpGenerated(chart.finding, lookAlikes); });
}

// Tries the sources in turn and stops at the first question it can set up: a test's misses, a
// drill's drawn charts, the other numbered mistakes, then the drawn charts in the journal. An
// empty `first` goes on with the list kept from the last call.
Choice Session::mistakes(const std::vector<int>& first) {
    // a test's misses keep their turn until none of them stands
    std::vector<int> priority = first.empty() ? priority_ : first;
    // For example, with a priority of 4, 9, 2 and 9, 2, 7 still standing, priority_ becomes 9, 2:
    // 4 has been put right, and 7 was not on the list.
    const std::vector<int> standing = practice_.mistakes(priority);
    priority_.clear();
    for (int q : priority)
        if (std::find(standing.begin(), standing.end(), q) != standing.end())
            priority_.push_back(q);
    // a drill's drawn charts missed come next, before any older mistake
    if (priority_.empty() && !priorityCharts_.empty()) {
        // Charts answered well since are dropped for good. One that still counts but can't be
        // drawn again is passed over and stays in the list.
        std::erase_if(priorityCharts_,
                      [&](const journal::MissedChart& c) { return !journal_->stillMissed(c); });
        for (const journal::MissedChart& c : priorityCharts_)
            if (const auto chart =
                    content::redrawFreshChart(c.finding, c.level.toStdString(), c.seed)) {
                setUpChart(*chart, Mode::Mistakes);
                return {true, {}};
            }
    }
    if (!standing.empty()) {
        setUpNumbered(standing.front(), Mode::Mistakes);
        return {true, {}};
    }
    // then the drawn charts missed, each drawn again from its seed: read a
    // few at a time, as the first nearly always draws
    constexpr int kPage = 8;
    // A default key starts at the beginning and page.next leads on. The loop ends at the first
    // chart that draws, or at the last page when none does.
    for (journal::MissedKey after;;) {
        const journal::MissedPage page = journal_->missedCharts(kPage, after);
        for (const journal::MissedChart& m : page.charts) {
            if (const auto chart =
                    content::redrawFreshChart(m.finding, m.level.toStdString(), m.seed)) {
                setUpChart(*chart, Mode::Mistakes);
                return {true, {}};
            }
        }
        if (page.last)
            break;
        after = page.next;
    }
    return {false, journal_->count() == 0 ? messages::noAnswersYet() : messages::noMistakes()};
}

// The choice goes by whole days, so the time is turned into a day number first; nextDueDay is a
// Julian day and becomes a date for the message.
Choice Session::review(chart::Level level) {
    const qint64 now = clock_.nowMs();
    const memory::ReviewChoice c =
        journal_->memory().nextReview(findingOrder(), journal::Journal::dayOf(now), retention_);
    if (c.why == memory::ReviewChoice::Why::AllMastered)
        return {false, messages::allMastered(QDate::fromJulianDay(c.nextDueDay))};
    setUpChart(content::drawFreshChart(c.finding, level, chartSeed_()), Mode::Review);
    return {true, {}};
}

// Written as a negated test so that NaN, for which both comparisons are false, is refused. A
// refused value leaves retention_ unchanged.
bool Session::setRetention(double retention) {
    // the bounds as typed: 0.97 is allowed whatever its last binary digit
    if (!(retention >= memory::kMinRetention - 1e-9 && retention <= memory::kMaxRetention + 1e-9))
        return false;
    retention_ = retention;
    return true;
}

journal::Mastery Session::mastery() const {
    return journal::masteryOf(*journal_, findingOrder(), clock_.nowMs(), retention_);
}

const std::vector<int>& Session::findingOrder() {
    return content::findingsInGroupOrder();
}

// Builds the row from the judged answer and the state since set-up, queues it and tries to write
// it. The row may still be waiting on return, yet practice_ already counts the answer.
QString Session::record(const quiz::AnswerResult& result, bool afterExplanation) {
    journal::Answer a = journal::fromResult(result, content::findingLine);
    a.timeMs = clock_.nowMs();
    a.run = run_;
    // One counter serves answers and figure checks, so their order within a run can be told even
    // at equal times.
    a.seq = ++seq_;
    a.mode = journal::modeKey(mode_);
    a.testId = test_ ? testId_ : 0;
    // Set up at 2000 ms and answered at 5500 gives 3.5 seconds; longer times are cut to
    // kMaxSeconds. The steady clock keeps a changed system time out of it.
    a.seconds = std::min((clock_.steadyMs() - setUpAtMs_) / 1000.0, journal::kMaxSeconds);
    // Must be read before answeredSinceSetUp_ is set below, or no answer would count as a first
    // one.
    a.first = !answeredSinceSetUp_;
    a.afterExplanation = afterExplanation || explainedSinceSetUp_;
    a.hints = hintSteps_;
    a.topic = topic_;
    if (drawn_) {
        a.level = QString::fromLatin1(chart::levelKey(drawn_->level));
        a.seed = drawn_->seed;
    }
    answeredSinceSetUp_ = true;
    unwritten_.push_back(a);
    const QString notice = writeRows();
    if (a.first && a.question >= 1) // drawn charts are missed by their seed
        practice_.add({a.question, a.timeMs, a.right, a.afterExplanation, a.hints});
    emit recorded();
    return notice;
}

// During a test it records without showing a verdict and moves on to the next question or the end.
// Otherwise it shows the verdict and leaves the question up, so it can be answered again.
Answered Session::answer(bool afterExplanation) {
    Answered out;
    if (test_) {
        // expireTest has by then recorded a checked option itself and ended the test, so going on
        // would use a test that is gone.
        if (expireTest()) { // too late: the test ended with the time
            out.testEnded = true;
            return out;
        }
        // recorded, no verdict shown, the design's counts untouched
        out.result = quiz_.judge();
        out.notice = record(out.result, false);
        test_->exam.answer(out.result);
        if (test_->exam.index() < test_->exam.count()) {
            nextTestQuestion();
        } else {
            finishTest(TestEnd::Finished);
            out.testEnded = true;
        }
        return out;
    }
    // judged, recorded in the journal, and only then shown and counted
    const bool first = !answeredSinceSetUp_;
    // `first` is taken above because record changes the flag it comes from; a repeated answer
    // therefore doesn't count in the drill.
    out.result = quiz_.judge();
    out.notice = record(out.result, afterExplanation);
    const bool forDrill = first && drill_ && mode_ == Mode::Drill;
    if (forDrill)
        drill_->drill.answer(out.result, hintSteps_);
    quiz_.countAnswer(out.result);
    if (forDrill)
        emit drillChanged();
    return out;
}

void Session::reset() {
    if (test_)
        throw std::logic_error("not during a test");
    quiz_.reset();
}

void Session::startTest(int count, int minutes, const QString& typed) {
    // whatever was typed or pasted: no control characters, a bounded length
    const QString name = classroom::cleanName(typed);
    if (test_)
        throw std::logic_error("a test is running");
    if (count < 1 || count > quiz::kQuestionCount)
        throw std::invalid_argument("a test takes 1.." + std::to_string(quiz::kQuestionCount) +
                                    " questions");
    if (minutes < 0)
        throw std::invalid_argument("a test's time limit is in whole minutes, 0 for none");
    // The same moment goes into the result and the row, so the time limit and the journal count
    // from one start.
    const qint64 now = clock_.nowMs();
    exam::Result result{name, QDateTime::fromMSecsSinceEpoch(now), 0, false,
                        quiz::Exam(count, minutes)};
    // the row written with the answers when the file is held; they carry a
    // stand-in for its id until then
    testId_ = nextStandIn_--;
    unwrittenTests_.push_back({testId_, now, name, count, minutes});
    writeRows();
    test_ = std::move(result);
    emit testRunningChanged(true);
    // testRunningChanged(true) has already gone out, so a failed first question has to take the
    // test back and send the opposite signal.
    try {
        nextTestQuestion();
    } catch (...) {
        test_.reset();
        emit testRunningChanged(false);
        quiz_.showStatus();
        throw;
    }
}

void Session::nextTestQuestion() {
    const int q = test_->exam.drawNext([this](int n) { return choose(n); });
    setUpNumbered(q, Mode::Test);
}

qint64 Session::testElapsedMs() const {
    return test_ ? clock_.nowMs() - test_->started.toMSecsSinceEpoch() : 0;
}

// -1 means no test or no limit, 0 that the time is up. With 10 minutes, or 600000 ms, 599000
// elapsed leaves 1000, and 601000 gives 0 rather than a negative value.
qint64 Session::testLeftMs() const {
    if (!test_ || test_->exam.minutes() == 0)
        return -1;
    return std::max<qint64>(0, qint64(test_->exam.minutes()) * 60'000 - testElapsedMs());
}

// Returns true when it has ended the test, after which test_ is empty. A test without a limit
// gives -1 above and so doesn't expire.
bool Session::expireTest() {
    if (testLeftMs() != 0)
        return false;
    // the option checked when the time ran out is that question's answer
    const quiz::AnswerResult r = quiz_.judge();
    // The question on screen is the last one drawn. It is recorded if it has no answer yet and an
    // option is checked; a checkedSlot of 0 means none is.
    const quiz::ExamItem& current = test_->exam.items().back();
    if (!current.answered && r.checkedSlot > 0) {
        record(r, false);
        test_->exam.answer(r);
    }
    finishTest(TestEnd::TimeUp);
    return true;
}

void Session::stopTest() {
    // a test stopped after its limit ended with the time, as it would have
    if (test_ && !expireTest())
        finishTest(TestEnd::Stopped);
}

// Closes a test for any of the three reasons. The row is written while testId_ still holds its id,
// and the state is cleared before the signals go out, so listeners find no test running.
void Session::finishTest(TestEnd end) {
    exam::Result& r = *test_;
    const quiz::Exam& e = r.exam;
    const qint64 limit = qint64(e.minutes()) * 60'000;
    // An expiry noticed at 603000 ms in a test of 600000 counts as 600000.
    r.usedMs = e.minutes() > 0 ? std::min(testElapsedMs(), limit) : testElapsedMs();
    const bool interrupted = end != TestEnd::Finished;
    r.interrupted = interrupted;
    r.timeUp = end == TestEnd::TimeUp;
    // the result goes with the row when that still waits for the file
    const auto waiting =
        std::find_if(unwrittenTests_.begin(), unwrittenTests_.end(),
                     [this](const journal::TestRow& t) { return t.id == testId_; });
    // A row already written is completed by a new entry with the same id, filled with the ending
    // alone.
    journal::TestRow& row =
        waiting != unwrittenTests_.end() ? *waiting : unwrittenTests_.emplace_back();
    row.id = testId_;
    row.ended = true;
    row.endedMs = clock_.nowMs();
    row.right = e.right();
    // Unanswered questions count as wrong: 20 questions with 12 right give 8 wrong, even if the
    // test stopped after 15.
    row.wrong = e.count() - e.right();
    row.interrupted = interrupted;
    writeRows();
    lastTest_ = std::move(test_);
    // A moved-from optional still holds a value, so it has to be emptied for test_ to read as no
    // test.
    test_.reset();
    testId_ = 0;
    emit recorded();
    quiz_.showStatus(); // the design's texts, the counts as before the test
    emit testRunningChanged(false);
    emit testEnded(*lastTest_);
}

// Questions drawn but left unanswered count as misses too. Without a last test the list is empty,
// and mistakes goes on with the one it had.
Choice Session::mistakesFromLastTest() {
    std::vector<int> misses;
    if (lastTest_)
        for (const quiz::ExamItem& item : lastTest_->exam.items())
            if (!item.right)
                misses.push_back(item.question);
    return mistakes(misses);
}

} // namespace session

namespace session {

// Checks the settings and builds the pool before touching drill_, so a refused request leaves a
// running drill as it was.
void Session::startDrill(const DrillSettings& settings) {
    if (test_)
        throw std::logic_error("not during a test");
    if (settings.count < 1 || settings.count > quiz::kQuestionCount)
        throw std::invalid_argument("a drill takes 1.." + std::to_string(quiz::kQuestionCount) +
                                    " questions");
    std::vector<int> pool;
    QString name;
    if (settings.finding >= 0) {
        const std::vector<int>& findings = content::freshFindings();
        if (std::find(findings.begin(), findings.end(), settings.finding) == findings.end())
            throw std::invalid_argument("no finding " + std::to_string(settings.finding));
        chart::Topic one{settings.topic, {}, chart::TopicKind::All, {settings.finding}};
        // With a level the pool holds findings, from which charts are drawn; without one it holds
        // question numbers. setUpDrillQuestion reads its candidate by the same rule.
        pool = settings.level ? one.findings : content::questionsOf(one);
        name = content::findingTextOfLine(settings.finding).trimmed();
    } else {
        const chart::Topic* topic = content::topicOfKey(settings.topic);
        if (!topic)
            throw std::invalid_argument("no topic " + settings.topic.toStdString());
        pool = settings.level ? topic->findings : content::questionsOf(*topic);
        name = chart::shownName(*topic);
    }
    // Runs parallel to the pool, entry by entry, and is filled before the pool is moved into the
    // drill.
    std::vector<int> findingOf; // finding by finding, not chart by chart
    for (int c : pool)
        findingOf.push_back(settings.level ? c : content::findingLine(c));
    // Kept so that a first question that can't be set up brings the former drill back. The new one
    // must be in place by then, because noteSetUp takes the topic from it.
    std::optional<DrillRun> before = std::move(drill_);
    drill_.emplace(DrillRun{settings, name, quiz::Drill(std::move(pool), settings.count, findingOf),
                            clock_.steadyMs(), 0});
    try {
        setUpDrillQuestion();
    } catch (...) {
        drill_ = std::move(before);
        throw;
    }
}

void Session::setUpDrillQuestion() {
    quiz::Drill& d = drill_->drill;
    const int candidate = d.drawNext([this](int n) { return choose(n); });
    quiz::DrillItem item;
    if (const auto& level = drill_->settings.level) {
        const content::FreshChart chart = content::drawFreshChart(candidate, *level, chartSeed_());
        setUpChart(chart, Mode::Drill);
        item.finding = chart.finding;
        item.level = chart::levelKey(chart.level);
        item.seed = chart.seed;
    } else {
        setUpNumbered(candidate, Mode::Drill);
        item.question = candidate;
        item.finding = content::findingLine(candidate);
    }
    // Comes after the set-up, so a chart that failed to appear isn't entered as the current item.
    // A drawn chart leaves item.question unset and is known by finding, level and seed.
    d.begin(std::move(item));
    emit drillChanged();
}

// Returns false when the question just answered was the last one; the drill has then been finished
// and drillEnded sent.
bool Session::nextDrillQuestion() {
    if (!drill_)
        throw std::logic_error("no drill is running");
    if (!drill_->drill.currentAnswered())
        throw std::logic_error("answer the question first");
    if (drill_->drill.index() >= drill_->drill.count()) {
        finishDrill();
        return false;
    }
    setUpDrillQuestion();
    return true;
}

// The result moves to lastDrill_ before the signals, so that drill_ reads as empty when listeners
// look.
void Session::finishDrill() {
    drill_->usedMs = clock_.steadyMs() - drill_->startedMs;
    lastDrill_ = std::move(drill_);
    drill_.reset();
    emit drillChanged();
    emit drillEnded(*lastDrill_);
}

// A drill left this way sends no drillEnded and leaves lastDrill_ as it was.
void Session::leaveDrill() {
    if (!drill_)
        return;
    drill_.reset();
    emit drillChanged();
}

// Unlike a test's, a drill's unanswered questions are passed over. Numbered misses go to mistakes
// as its priority; drawn ones wait in priorityCharts_, which is emptied first so that charts of an
// earlier drill don't mix in.
Choice Session::mistakesFromLastDrill() {
    std::vector<int> misses;
    priorityCharts_.clear();
    if (lastDrill_)
        for (const quiz::DrillItem& item : lastDrill_->drill.items()) {
            if (!item.answered || item.right)
                continue;
            if (item.question > 0)
                misses.push_back(item.question);
            else // a drawn chart: drawn again from its finding, level and seed
                priorityCharts_.push_back(
                    {item.finding, QString::fromStdString(item.level), item.seed});
        }
    return mistakes(misses);
}

// For a drawn chart the reference points into drawn_, so it holds until the next question is set
// up.
const chart::Readings& Session::readingsOnScreen() const {
    return drawn_ ? drawn_->readings : content::readings(quiz_.question());
}

int Session::findingOnScreen() const {
    return drawn_ ? drawn_->finding : content::findingLine(quiz_.question());
}

bool Session::hintsAllowed() const {
    return !test_ && (!drill_ || drill_->settings.hints);
}

// The first step marks cells on the chart, a later one strikes out a wrong option. Each refusal
// throws before hintSteps_ moves, so a hint that wasn't given isn't recorded with the answer.
Hint Session::hint() {
    if (test_)
        throw std::logic_error("not during a test");
    if (!hintsAllowed())
        throw std::logic_error("hints are off in this drill");
    if (hintSteps_ >= kHintSteps)
        throw std::logic_error("no more hints for this question");
    Hint h;
    h.step = hintSteps_ + 1;
    if (h.step == 1) {
        h.cells = cellsBeyondCorridor(readingsOnScreen());
        hintCells_ = h.cells;
    } else {
        // Kept in the order of the option rows, so that the slots found below can be matched to
        // them.
        std::vector<const chart::FindingPattern*> offered;
        for (const quiz::TCtrlInfo& row : quiz_.CtrlInfos())
            offered.push_back(&content::patterns().forChart(row.FindingNo));
        const std::vector<int> farthest =
            clearestWrongSlots(readingsOnScreen(), offered, quiz_.CorrectSlot());
        if (farthest.empty())
            throw std::logic_error("no wrong option to strike out");
        // a tie is settled by a choice of the program's own, not the design's
        h.struck =
            farthest.size() == 1
                ? farthest.front()
                : farthest[static_cast<std::size_t>(choose(static_cast<int>(farthest.size())))];
        struckSlot_ = h.struck;
    }
    hintSteps_ = h.step;
    return h;
}

chart::Derived Session::figuresOnScreen() const {
    return chart::derivedValues(readingsOnScreen());
}

// Checks a typed figure against the value worked out from the chart on screen and queues the
// attempt for the journal. figures_ keeps the attempts until noteSetUp clears it.
FigureOutcome Session::derive(quiz::Figure figure, double typed) {
    if (test_)
        throw std::logic_error("not during a test");
    const chart::Derived d = figuresOnScreen();
    double truth = 0;
    switch (figure) {
    case quiz::Figure::Mean:
        truth = d.mean;
        break;
    case quiz::Figure::Yin:
        truth = d.yin;
        break;
    case quiz::Figure::Yang:
        truth = d.yang;
        break;
    case quiz::Figure::Left:
        truth = d.left;
        break;
    case quiz::Figure::Right:
        truth = d.right;
        break;
    case quiz::Figure::LeftRight:
        truth = d.leftRight;
        break;
    case quiz::Figure::UpperLower:
        truth = d.upperLower;
        break;
    }
    FigureOutcome out;
    out.verdict = figures_.check(figure, typed, truth);
    out.value = quiz::shown(figure, truth);
    journal::FigureCheck c;
    c.timeMs = clock_.nowMs();
    c.run = run_;
    c.seq = ++seq_;
    c.mode = journal::modeKey(mode_);
    // 0 marks a drawn chart, which the level and seed below identify instead.
    c.question = drawn_ ? 0 : quiz_.question();
    c.finding = findingOnScreen();
    if (drawn_) {
        c.level = QString::fromLatin1(chart::levelKey(drawn_->level));
        c.seed = drawn_->seed;
    }
    // The key is passed with its length, so it needs no terminating zero.
    c.field = QString::fromLatin1(quiz::figureKey(figure).data(),
                                  static_cast<qsizetype>(quiz::figureKey(figure).size()));
    c.typed = typed;
    // The journal gets the value as worked out; out.value holds the form made for showing.
    c.value = truth;
    c.right = out.verdict.ok;
    c.attempt = out.verdict.attempt;
    unwrittenChecks_.push_back(c);
    out.notice = writeRows();
    return out;
}

} // namespace session
