#include "journal/journal.h"

#include "journal/csv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

#include <atomic>
#include <map>
#include <limits>

namespace journal {

namespace {

const char* const kCreateAnswers = R"(
CREATE TABLE IF NOT EXISTS answers (
  id INTEGER PRIMARY KEY,
  time_ms INTEGER NOT NULL,
  run TEXT NOT NULL,
  seq INTEGER NOT NULL,
  mode TEXT NOT NULL,
  question INTEGER NOT NULL,
  offered TEXT NOT NULL,
  right_slot INTEGER NOT NULL,
  checked_slot INTEGER,
  finding INTEGER NOT NULL,
  chosen INTEGER,
  verdict INTEGER NOT NULL,
  seconds REAL NOT NULL,
  first INTEGER NOT NULL,
  after_explanation INTEGER NOT NULL,
  test_id INTEGER,
  level TEXT,
  seed INTEGER))";
const char* const kCreateTests = R"(
CREATE TABLE IF NOT EXISTS tests (
  id INTEGER PRIMARY KEY,
  started_ms INTEGER NOT NULL,
  ended_ms INTEGER,
  name TEXT NOT NULL,
  questions INTEGER NOT NULL,
  minutes INTEGER NOT NULL,
  right INTEGER,
  wrong INTEGER,
  interrupted INTEGER))";
const char* const kStartTest = "INSERT INTO tests (started_ms, name, questions, minutes) VALUES "
                               "(:started, :name, :questions, :minutes)";
const char* const kFinishTest =
    "UPDATE tests SET ended_ms = :ended, right = :right, wrong = :wrong, "
    "interrupted = :interrupted WHERE id = :id";
// An answer carried over twice (off to memory and back to the same file) is kept once.
const char* const kCreateIndexAnswer =
    "CREATE UNIQUE INDEX IF NOT EXISTS answers_run_seq ON answers(run, seq)";
// Covering indexes: the statistics read them alone, never the table.
const char* const kCreateIndexTime = "CREATE INDEX IF NOT EXISTS answers_by_time ON "
                                     "answers(first, time_ms, verdict, seconds)";
const char* const kCreateIndexFinding = "CREATE INDEX IF NOT EXISTS answers_by_finding ON "
                                        "answers(first, finding, verdict, time_ms)";
const char* const kCreateIndexConfusion = "CREATE INDEX IF NOT EXISTS answers_by_confusion ON "
                                          "answers(first, verdict, finding, chosen)";
// Added to an answers table of schema 1 when a journal of that version is continued.
const char* const kAddLevel = "ALTER TABLE answers ADD COLUMN level TEXT";
const char* const kAddSeed = "ALTER TABLE answers ADD COLUMN seed INTEGER";
const char* const kInsert =
    "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, checked_slot, "
    "finding, chosen, verdict, seconds, first, after_explanation, test_id, level, seed) VALUES "
    "(:time_ms, :run, :seq, :mode, :question, :offered, :right_slot, :checked_slot, :finding, "
    ":chosen, :verdict, :seconds, :first, :after_explanation, :test_id, :level, :seed)";
const char* const kCarryOver =
    "INSERT OR IGNORE INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
    "checked_slot, finding, chosen, verdict, seconds, first, after_explanation, test_id, level, "
    "seed) VALUES (:time_ms, :run, :seq, :mode, :question, :offered, :right_slot, :checked_slot, "
    ":finding, :chosen, :verdict, :seconds, :first, :after_explanation, :test_id, :level, :seed)";
const char* const kSelectAll =
    "SELECT time_ms, run, mode, question, offered, right_slot, checked_slot, finding, chosen, "
    "verdict, seconds, first, after_explanation, seq, test_id, level, seed FROM answers "
    "ORDER BY time_ms, id";
const char* const kDrawnFirstAnswers =
    "SELECT finding, level, seed, verdict FROM answers WHERE first = 1 AND level IS NOT NULL "
    "ORDER BY time_ms, id";
const char* const kByFindingSince =
    "SELECT finding, COUNT(*), SUM(verdict), MAX(time_ms) FROM answers "
    "WHERE first = 1 AND time_ms >= :from GROUP BY finding";
const char* const kCount = "SELECT COUNT(*) FROM answers";
const char* const kFirstAnswers =
    "SELECT question, time_ms, verdict, after_explanation FROM answers "
    "WHERE first = 1 AND question >= 1 ORDER BY time_ms, id";
const char* const kDeleteAll = "DELETE FROM answers";
const char* const kSummary =
    "SELECT COUNT(*), COALESCE(SUM(verdict), 0), COALESCE(SUM(seconds), 0) "
    "FROM answers WHERE first = 1 AND time_ms >= :from";
const char* const kByFinding = "SELECT finding, COUNT(*), SUM(verdict), MAX(time_ms) FROM answers "
                               "WHERE first = 1 GROUP BY finding";
const char* const kConfusions =
    "SELECT finding, chosen, COUNT(*) AS n FROM answers WHERE first = 1 AND verdict = 0 AND "
    "chosen IS NOT NULL GROUP BY finding, chosen ORDER BY n DESC, finding, chosen";
const char* const kDay = "SELECT COUNT(*), COALESCE(SUM(verdict), 0) FROM answers "
                         "WHERE first = 1 AND time_ms >= :from AND time_ms < :to";

std::atomic<int> connections{0};

QString errorOf(const QSqlQuery& q) {
    return q.lastError().text();
}

// Runs one statement; throws JournalError naming it when it fails.
QSqlQuery exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw JournalError((sql.left(60) + QStringLiteral(": ") + errorOf(q)).toStdString());
    return q;
}

// A pragma's answer; the statement is finished before it returns.
QVariant pragma(QSqlDatabase& db, const char* name) {
    QSqlQuery q = exec(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return q.next() ? q.value(0) : QVariant();
}

QString joined(const std::vector<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.isEmpty() ? QStringLiteral("") : parts.join(QLatin1Char(',')); // never NULL
}

std::vector<int> split(const QString& text) {
    std::vector<int> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.push_back(part.toInt());
    return out;
}

void bind(QSqlQuery& q, const Answer& a) {
    q.bindValue(QStringLiteral(":time_ms"), a.timeMs);
    q.bindValue(QStringLiteral(":run"), a.run);
    q.bindValue(QStringLiteral(":seq"), a.seq);
    q.bindValue(QStringLiteral(":mode"), a.mode);
    q.bindValue(QStringLiteral(":question"), a.question);
    q.bindValue(QStringLiteral(":offered"), joined(a.offered));
    q.bindValue(QStringLiteral(":right_slot"), a.rightSlot);
    q.bindValue(QStringLiteral(":checked_slot"),
                a.checkedSlot > 0 ? QVariant(a.checkedSlot) : QVariant(QMetaType(QMetaType::Int)));
    q.bindValue(QStringLiteral(":finding"), a.finding);
    q.bindValue(QStringLiteral(":chosen"),
                a.chosen >= 0 ? QVariant(a.chosen) : QVariant(QMetaType(QMetaType::Int)));
    q.bindValue(QStringLiteral(":verdict"), a.right ? 1 : 0);
    q.bindValue(QStringLiteral(":seconds"), std::min(a.seconds, kMaxSeconds));
    q.bindValue(QStringLiteral(":first"), a.first ? 1 : 0);
    q.bindValue(QStringLiteral(":after_explanation"), a.afterExplanation ? 1 : 0);
    q.bindValue(QStringLiteral(":test_id"),
                a.testId ? QVariant(a.testId) : QVariant(QMetaType(QMetaType::LongLong)));
    const bool drawn = !a.level.isEmpty();
    q.bindValue(QStringLiteral(":level"), drawn ? QVariant(a.level) : QVariant(QMetaType(QMetaType::QString)));
    // SQLite keeps signed 64-bit integers: the seed's bits are stored as one
    q.bindValue(QStringLiteral(":seed"), drawn ? QVariant(static_cast<qint64>(a.seed))
                                               : QVariant(QMetaType(QMetaType::LongLong)));
}

Answer answerFrom(const QSqlQuery& q) {
    Answer a;
    a.timeMs = q.value(0).toLongLong();
    a.run = q.value(1).toString();
    a.mode = q.value(2).toString();
    a.question = q.value(3).toInt();
    a.offered = split(q.value(4).toString());
    a.rightSlot = q.value(5).toInt();
    a.checkedSlot = q.value(6).isNull() ? 0 : q.value(6).toInt();
    a.finding = q.value(7).toInt();
    a.chosen = q.value(8).isNull() ? -1 : q.value(8).toInt();
    a.right = q.value(9).toInt() != 0;
    a.seconds = q.value(10).toDouble();
    a.first = q.value(11).toInt() != 0;
    a.afterExplanation = q.value(12).toInt() != 0;
    a.seq = q.value(13).toInt();
    a.testId = q.value(14).toLongLong();
    a.level = q.value(15).toString();
    a.seed = static_cast<quint64>(q.value(16).toLongLong());
    return a;
}

enum class FileState { Ours, Empty, Damaged, Newer };

// What a journal file holds, looked at without changing it.
FileState inspect(const QString& path) {
    const QString name = QStringLiteral("kvorinta-inspect-%1").arg(++connections);
    FileState state = FileState::Damaged;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery check(db);
            if (check.exec(QStringLiteral("PRAGMA quick_check")) && check.next() &&
                check.value(0).toString() == QLatin1String("ok")) {
                QSqlQuery q(db);
                const int id = q.exec(QStringLiteral("PRAGMA application_id")) && q.next()
                                   ? q.value(0).toInt()
                                   : -1;
                const int version = q.exec(QStringLiteral("PRAGMA user_version")) && q.next()
                                        ? q.value(0).toInt()
                                        : -1;
                const int objects =
                    q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && q.next()
                        ? q.value(0).toInt()
                        : -1;
                if (id == Journal::kApplicationId)
                    state = version > Journal::kSchemaVersion ? FileState::Newer : FileState::Ours;
                else if (id == 0 && objects == 0)
                    state = FileState::Empty;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

// Moves a damaged or foreign file aside, with its write-ahead log; never deletes it.
QString setAside(const QString& path) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString aside = path + QStringLiteral(".damaged-") + stamp;
    if (!QFile::rename(path, aside))
        throw JournalError("cannot move the damaged journal aside");
    for (const char* suffix : {"-wal", "-shm"})
        if (QFile::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    return aside;
}

// A drawn chart's level as the window names it.
QString levelName(const QString& key) {
    if (key == QLatin1String("easy"))
        return QStringLiteral("лёгкий");
    if (key == QLatin1String("normal"))
        return QStringLiteral("обычный");
    if (key == QLatin1String("hard"))
        return QStringLiteral("трудный");
    return key;
}

qint64 startOfLocalDay(const QDate& d) {
    return d.startOfDay().toMSecsSinceEpoch();
}

} // namespace

Journal::Journal() {
    db_ = open(QStringLiteral(":memory:"));
    if (!db_.open())
        throw JournalError("cannot open a journal in memory: " +
                           db_.lastError().text().toStdString());
    prepareSchema(db_);
}

Journal::~Journal() {
    close(db_);
}

QSqlDatabase Journal::open(const QString& name) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(
        QStringLiteral("QSQLITE"), QStringLiteral("kvorinta-journal-%1").arg(++connections));
    db.setDatabaseName(name);
    return db;
}

void Journal::close(QSqlDatabase& db) {
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void Journal::prepareSchema(QSqlDatabase& db) const {
    exec(db, QString::fromLatin1(kCreateAnswers));
    bool hasLevel = false;
    for (QSqlQuery columns = exec(db, QStringLiteral("PRAGMA table_info(answers)"));
         columns.next();)
        hasLevel = hasLevel || columns.value(1).toString() == QLatin1String("level");
    if (!hasLevel) { // a journal of schema 1
        exec(db, QString::fromLatin1(kAddLevel));
        exec(db, QString::fromLatin1(kAddSeed));
    }
    exec(db, QString::fromLatin1(kCreateTests));
    exec(db, QString::fromLatin1(kCreateIndexAnswer));
    exec(db, QString::fromLatin1(kCreateIndexTime));
    exec(db, QString::fromLatin1(kCreateIndexFinding));
    exec(db, QString::fromLatin1(kCreateIndexConfusion));
    exec(db, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    exec(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
}

void Journal::copyAll(QSqlDatabase& from, QSqlDatabase& to) const {
    QSqlQuery read(from);
    if (!read.exec(QString::fromLatin1(kSelectAll)))
        throw JournalError(errorOf(read).toStdString());
    QSqlQuery write(to);
    write.prepare(QString::fromLatin1(kCarryOver));
    while (read.next()) {
        bind(write, answerFrom(read));
        if (!write.exec())
            throw JournalError(errorOf(write).toStdString());
    }
}

QString Journal::useFile(const QString& path) {
    const QFileInfo info(path);
    const QString unwritable =
        QStringLiteral("Дневник не удаётся записать в папку %1; в этом сеансе он ведётся в памяти, "
                       "и ответы после закрытия программы не сохранятся.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    if (!QDir().mkpath(info.absolutePath()))
        return unwritable;

    QString notice;
    if (QFile::exists(path)) {
        switch (inspect(path)) {
        case FileState::Ours:
        case FileState::Empty:
            break;
        case FileState::Newer:
            return QStringLiteral("Файл дневника %1 записан более новой версией программы и "
                                  "оставлен как есть; в этом сеансе дневник ведётся в памяти.")
                .arg(QDir::toNativeSeparators(path));
        case FileState::Damaged:
            try {
                const QString aside = setAside(path);
                notice =
                    QStringLiteral("Файл дневника был повреждён или принадлежит другой "
                                   "программе. Он сохранён под именем %1, начат новый дневник.")
                        .arg(QFileInfo(aside).fileName());
            } catch (const JournalError&) {
                return unwritable;
            }
            break;
        }
    }

    QSqlDatabase disk = open(path);
    try {
        if (!disk.open())
            throw JournalError(disk.lastError().text().toStdString());
        // WAL with NORMAL sync: a commit survives the program being killed,
        // and two programs may write at once, each waiting for the other.
        exec(disk, QStringLiteral("PRAGMA busy_timeout = 5000"));
        if (pragma(disk, "journal_mode = WAL").toString() != QLatin1String("wal"))
            throw JournalError("the journal cannot use a write-ahead log");
        exec(disk, QStringLiteral("PRAGMA synchronous = NORMAL"));
        if (!disk.transaction())
            throw JournalError(disk.lastError().text().toStdString());
        prepareSchema(disk);
        copyAll(db_, disk);
        if (!disk.commit())
            throw JournalError(disk.lastError().text().toStdString());
    } catch (const JournalError&) {
        disk.rollback();
        close(disk);
        return unwritable;
    }
    close(db_);
    db_ = disk;
    path_ = path;
    return notice;
}

void Journal::useMemory() {
    if (!onDisk())
        return;
    QSqlDatabase memory = open(QStringLiteral(":memory:"));
    if (!memory.open())
        throw JournalError("cannot open a journal in memory");
    prepareSchema(memory);
    memory.transaction();
    copyAll(db_, memory);
    memory.commit();
    close(db_);
    db_ = memory;
    path_.clear();
}

void Journal::record(const Answer& answer) {
    if (!db_.transaction())
        throw JournalError("cannot write the journal: " + db_.lastError().text().toStdString());
    QSqlQuery q(db_);
    q.prepare(QString::fromLatin1(kInsert));
    bind(q, answer);
    if (!q.exec() || !db_.commit()) {
        const std::string why = errorOf(q).toStdString();
        db_.rollback();
        throw JournalError("cannot write the journal: " + why);
    }
}

qint64 Journal::startTest(qint64 startedMs, const QString& name, int questions, int minutes) {
    QSqlQuery q(db_);
    q.prepare(QString::fromLatin1(kStartTest));
    q.bindValue(QStringLiteral(":started"), startedMs);
    q.bindValue(QStringLiteral(":name"), name.isNull() ? QStringLiteral("") : name);
    q.bindValue(QStringLiteral(":questions"), questions);
    q.bindValue(QStringLiteral(":minutes"), minutes);
    if (!q.exec())
        throw JournalError("cannot write the journal: " + errorOf(q).toStdString());
    return q.lastInsertId().toLongLong();
}

void Journal::finishTest(qint64 id, qint64 endedMs, int right, int wrong, bool interrupted) {
    QSqlQuery q(db_);
    q.prepare(QString::fromLatin1(kFinishTest));
    q.bindValue(QStringLiteral(":ended"), endedMs);
    q.bindValue(QStringLiteral(":right"), right);
    q.bindValue(QStringLiteral(":wrong"), wrong);
    q.bindValue(QStringLiteral(":interrupted"), interrupted ? 1 : 0);
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec())
        throw JournalError("cannot write the journal: " + errorOf(q).toStdString());
}

void Journal::clear() {
    exec(db_, QString::fromLatin1(kDeleteAll));
}

int Journal::count() const {
    QSqlDatabase db = db_;
    QSqlQuery q = exec(db, QString::fromLatin1(kCount));
    return q.next() ? q.value(0).toInt() : 0;
}

std::vector<Answer> Journal::answers() const {
    QSqlDatabase db = db_;
    QSqlQuery q = exec(db, QString::fromLatin1(kSelectAll));
    std::vector<Answer> out;
    while (q.next())
        out.push_back(answerFrom(q));
    return out;
}

std::vector<quiz::FirstAnswer> Journal::firstAnswers() const {
    QSqlDatabase db = db_;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(kFirstAnswers)))
        throw JournalError(errorOf(q).toStdString());
    std::vector<quiz::FirstAnswer> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toInt() != 0,
                       q.value(3).toInt() != 0});
    return out;
}

std::vector<MissedChart> Journal::missedCharts() const {
    QSqlDatabase db = db_;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(kDrawnFirstAnswers)))
        throw JournalError(errorOf(q).toStdString());
    // the latest first answer of each chart decides; a chart missed again
    // stands from its latest miss
    std::vector<MissedChart> standing;
    while (q.next()) {
        const MissedChart chart{q.value(0).toInt(), q.value(1).toString(),
                                static_cast<quint64>(q.value(2).toLongLong())};
        std::erase_if(standing, [&](const MissedChart& m) {
            return m.finding == chart.finding && m.level == chart.level && m.seed == chart.seed;
        });
        if (q.value(3).toInt() == 0)
            standing.push_back(chart);
    }
    return standing;
}

std::vector<FindingStat> Journal::findingsSince(qint64 fromMs) const {
    QSqlDatabase db = db_;
    QSqlQuery q(db);
    q.prepare(QString::fromLatin1(kByFindingSince));
    q.bindValue(QStringLiteral(":from"), fromMs);
    if (!q.exec())
        throw JournalError(errorOf(q).toStdString());
    std::vector<FindingStat> out;
    while (q.next())
        out.push_back(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toLongLong()});
    return out;
}

std::vector<quiz::FindingRecord> Journal::findingRecords(const std::vector<int>& lines,
                                                         qint64 fromMs) const {
    std::map<int, quiz::FindingRecord> byLine;
    for (const FindingStat& f : findingsSince(fromMs))
        byLine[f.finding] = {f.asked, f.right};
    std::vector<quiz::FindingRecord> out;
    for (int line : lines)
        out.push_back(byLine[line]);
    return out;
}

Statistics Journal::statistics(qint64 nowMs) const {
    QSqlDatabase db = db_;
    Statistics s;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    auto summary = [&](qint64 from) {
        QSqlQuery q(db);
        q.prepare(QString::fromLatin1(kSummary));
        q.bindValue(QStringLiteral(":from"), from);
        if (!q.exec() || !q.next())
            throw JournalError(errorOf(q).toStdString());
        return Summary{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble()};
    };
    s.today = summary(startOfLocalDay(today));
    s.week = summary(startOfLocalDay(today.addDays(-6)));
    s.all = summary(std::numeric_limits<qint64>::min());

    QSqlQuery q = exec(db, QString::fromLatin1(kByFinding));
    while (q.next())
        s.byFinding.push_back(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toLongLong()});
    q = exec(db, QString::fromLatin1(kConfusions));
    while (q.next())
        s.confusions.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});

    // one counted range per local day, so a day's length follows the clock changes
    QSqlQuery day(db);
    day.setForwardOnly(true);
    day.prepare(QString::fromLatin1(kDay));
    for (QDate d = today.addDays(-29); d <= today; d = d.addDays(1)) {
        day.bindValue(QStringLiteral(":from"), startOfLocalDay(d));
        day.bindValue(QStringLiteral(":to"), startOfLocalDay(d.addDays(1)));
        if (!day.exec() || !day.next())
            throw JournalError(errorOf(day).toStdString());
        s.days.push_back({d, day.value(0).toInt(), day.value(1).toInt()});
    }
    return s;
}

int Journal::exportCsv(const QString& path, const std::function<QString(int)>& findingText) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw JournalError(("cannot write " + path + ": " + file.errorString()).toStdString());
    QByteArray out = kCsvBom;
    out += csvRow({QStringLiteral("Время (UTC)"), QStringLiteral("Сеанс"), QStringLiteral("Режим"),
                   QStringLiteral("Вопрос"), QStringLiteral("Верное заключение"),
                   QStringLiteral("Выбранное заключение"), QStringLiteral("Ответ"),
                   QStringLiteral("Секунды"), QStringLiteral("Первый ответ"),
                   QStringLiteral("После разбора"), QStringLiteral("Уровень"),
                   QStringLiteral("Зерно карты")});
    int rows = 0;
    for (const Answer& a : answers()) {
        const QStringList cells{
            QDateTime::fromMSecsSinceEpoch(a.timeMs, Qt::UTC).toString(Qt::ISODateWithMs),
            a.run,
            a.mode,
            a.question > 0 ? QString::number(a.question) : QString(),
            findingText(a.finding),
            a.chosen >= 0 ? findingText(a.chosen) : QString(),
            a.right ? QStringLiteral("верно") : QStringLiteral("неверно"),
            QString::number(a.seconds, 'f', 1),
            a.first ? QStringLiteral("да") : QStringLiteral("нет"),
            a.afterExplanation ? QStringLiteral("да") : QStringLiteral("нет"),
            levelName(a.level),
            a.level.isEmpty() ? QString() : QString::number(a.seed)};
        out += csvRow(cells);
        ++rows;
    }
    if (file.write(out) != out.size() || !file.commit())
        throw JournalError(("cannot write " + path + ": " + file.errorString()).toStdString());
    return rows;
}

void Journal::backUpDaily(const QDate& today, int keep) {
    if (!onDisk())
        return;
    const QDir dir(QFileInfo(path_).absolutePath() + QStringLiteral("/backups"));
    if (!QDir().mkpath(dir.path()))
        return;
    const QString name = QStringLiteral("journal-%1.sqlite").arg(today.toString(Qt::ISODate));
    if (!dir.exists(name)) {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("VACUUM INTO :path"));
        q.bindValue(QStringLiteral(":path"), dir.filePath(name));
        q.exec(); // a missing backup is no reason to stop the learner
    }
    QStringList copies =
        dir.entryList({QStringLiteral("journal-????-??-??.sqlite")}, QDir::Files, QDir::Name);
    while (copies.size() > keep)
        QFile::remove(dir.filePath(copies.takeFirst()));
}

} // namespace journal
