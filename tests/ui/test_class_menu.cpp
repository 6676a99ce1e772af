// The class in the window, against a real PostgreSQL: "Дневник → Класс…"
// with its fields, the settings kept without the password, "Запомнить
// пароль" in libpq's password file (mode 0600) that the next start logs in
// with, the password asked once at a start that needs it, the menu's line
// of counts and the error in words, a box only after "Подключиться",
// keeping the journal turned off and on, and leaving the class; a login
// that fails keeps the dialog open on the field to fix and joins nothing,
// earlier answers go only if the learner says so, and a teacher's login
// reaches the summary without the journal.
#include "class/password_file.h"
#include "session/class_link.h"
#include "session/class_words.h"
#include "tests/support/class_server.h"
#include "tests/support/window_fixture.h"
#include "ui/class_dialog.h"
#include "ui/class_menu.h"
#include "ui/class_summary_commands.h"
#include "ui/journal_keeper.h"
#include "ui/theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using classtest::ClassServer;

namespace {

const QString kDb = QStringLiteral("window_class");
// every character the password file escapes
const QString kPassword = QStringLiteral("an:na\\pa:ss");

int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A learner answering the question on the screen with its first option.
void answer(TfMain* w) {
    w->rows->check(1);
    w->bAnswerClick();
}

} // namespace

class TestClassMenu : public QObject {
    Q_OBJECT

    ClassServer server_ = classtest::fixtureServer();
    QTemporaryDir home_;

    ClassSettings settingsFor(const QString& user) const {
        ClassSettings s;
        s.host = server_.dir();
        s.database = kDb;
        s.user = user;
        return s;
    }
    QString rows(const QString& user) const {
        return server_
            .psql(kDb,
                  QStringLiteral("SELECT count(*) FROM answers WHERE learner = '%1'").arg(user))
            .out.trimmed();
    }
    // A window whose class, if any, has been joined from the settings.
    static std::unique_ptr<WindowFixture> started() {
        auto f = std::make_unique<WindowFixture>();
        f->w->journalKeeper->setAsk([](const QString&, const QStringList&, int) { return 1; });
        // a question about earlier answers that no test expects fails it
        f->w->classMenu->setAskSendEarlier([](int waiting) {
            qWarning("unexpected question about %d earlier answers", waiting);
            [] { QFAIL("asked about earlier answers"); }();
            return true;
        });
        return f;
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        for (const char* name : {"PGPASSWORD", "PGPASSFILE", "PGHOST", "PGPORT", "PGUSER",
                                 "PGDATABASE", "PGSERVICE", "PGSSLMODE"})
            qunsetenv(name);
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(server_.psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok(),
                 "the fixture's server is not running");
        QVERIFY(server_.freshClass(kDb));
        for (const char* name : {"win_anna", "win_boris", "win_vera"})
            QVERIFY(server_.addRole(kDb, QString::fromLatin1(name), kPassword));
        QVERIFY(server_.addRole(kDb, QStringLiteral("win_irina"), kPassword, true));
    }

    void cleanup() {
        ClassSettings::forget();
        QFile::remove(classroom::passwordFilePath());
        const QString journal = JournalKeeper::defaultPath();
        for (const char* s : {"", "-wal", "-shm", ".off"})
            QFile::remove(journal + QLatin1String(s));
        server_.psql(kDb, QStringLiteral("DELETE FROM answers"));
    }

    void joinedFromTheDialog() {
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        QVERIFY(!m->stateAction()->isVisible()); // no class: no line, no leaving
        QVERIFY(!m->leaveAction()->isVisible());
        QStringList boxes;
        m->setNotify([&](const QString& text) { boxes << text; });
        bool okWaited = false;
        bool caFollowsTls = false;
        m->setRunDialog([&](ClassDialog& d) {
            QPushButton* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            auto* ca = d.findChild<QLineEdit*>(QStringLiteral("classCaFile"));
            auto* tls = d.findChild<QComboBox*>(QStringLiteral("classTls"));
            okWaited = !ok->isEnabled(); // no database, no user yet
            d.findChild<QLineEdit*>(QStringLiteral("classHost"))->setText(server_.dir());
            d.findChild<QLineEdit*>(QStringLiteral("classDatabase"))->setText(kDb);
            d.findChild<QLineEdit*>(QStringLiteral("classUser"))
                ->setText(QStringLiteral("win_anna"));
            okWaited = okWaited && ok->isEnabled();
            const bool before = ca->isEnabled();
            tls->setCurrentIndex(tls->findData(QStringLiteral("verify-full")));
            const bool during = ca->isEnabled();
            tls->setCurrentIndex(tls->findData(QStringLiteral("prefer")));
            caFollowsTls = !before && during && !ca->isEnabled();
            d.findChild<QLineEdit*>(QStringLiteral("classPassword"))->setText(kPassword);
            d.findChild<QCheckBox*>(QStringLiteral("classRemember"))->setChecked(true);
            return int(QDialog::Accepted);
        });
        m->classAction()->trigger();
        QVERIFY(okWaited);
        QVERIFY(caFollowsTls);
        QTRY_VERIFY(m->link().joined()); // once the journal is in its file

        // the settings keep where the class is, never its password
        const ClassSettings kept = ClassSettings::load();
        QCOMPARE(kept, settingsFor(QStringLiteral("win_anna")));
        QVERIFY(!readAll(ui::Themes::settingsPath()).contains(QLatin1String("pa")));
        QCOMPARE(m->link().conninfo(), QStringLiteral("host='%1' dbname='%2' user='win_anna' "
                                                      "sslmode='prefer'")
                                           .arg(server_.dir(), kDb));
        // libpq's password file, for its owner only, the line escaped
        const QString pgpass = QDir::home().filePath(QStringLiteral(".pgpass"));
        QCOMPARE(fileMode(pgpass), 0600);
        QCOMPARE(readAll(pgpass),
                 server_.dir() +
                     QStringLiteral(":5432:window_class:win_anna:an\\:na\\\\pa\\:ss\n"));
        // the journal is the outbox: kept on this computer
        QTRY_VERIFY(w->session().journal().onDisk());
        QVERIFY(w->journalKeeper->keepAction()->isChecked());

        answer(w);
        answer(w);
        QTRY_COMPARE_WITH_TIMEOUT(m->stateAction()->text(),
                                  QStringLiteral("Отправлено: 2 · ждут: 0"), 20000);
        QVERIFY(m->stateAction()->isVisible() && !m->stateAction()->isEnabled());
        QVERIFY(!m->errorAction()->isVisible());
        QVERIFY(m->leaveAction()->isVisible());
        QVERIFY(boxes.isEmpty());
        QCOMPARE(rows(QStringLiteral("win_anna")), QStringLiteral("2"));

        // the next start logs in with the remembered password, asking nothing
        f.reset();
        int asked = 0;
        f = started();
        f->w->classMenu->setAskPassword([&](const QString&) {
            ++asked;
            return std::optional<QString>();
        });
        QTRY_VERIFY_WITH_TIMEOUT(f->w->classMenu->link().joined(), 20000);
        answer(f->w.get());
        QTRY_COMPARE_WITH_TIMEOUT(rows(QStringLiteral("win_anna")), QStringLiteral("3"), 20000);
        QCOMPARE(asked, 0);
        QCOMPARE(f->w->classMenu->link().state().error, classroom::SyncError::None);
    }

    void passwordAskedOnceAtStart_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("box");
        QTest::newRow("the right one typed") << false << kPassword << false;
        QTest::newRow("a wrong one typed") << false << "wrong" << true;
        QTest::newRow("cancelled") << true << "" << false;
    }
    void passwordAskedOnceAtStart() {
        QFETCH(bool, cancelled);
        QFETCH(QString, typed);
        QFETCH(bool, box);
        // a class in the settings, a journal kept, no password remembered
        settingsFor(QStringLiteral("win_boris")).save();
        {
            journal::Journal j;
            QVERIFY(QDir().mkpath(QFileInfo(JournalKeeper::defaultPath()).path()));
            QVERIFY(j.useFile(JournalKeeper::defaultPath()).status);
        }
        QStringList prompts;
        QStringList boxes;
        auto f = std::make_unique<WindowFixture>();
        ClassMenu* m = f->w->classMenu;
        m->setAskPassword([&](const QString& prompt) {
            prompts << prompt;
            return cancelled ? std::optional<QString>() : std::optional(typed);
        });
        m->setNotify([&](const QString& text) { boxes << text; });
        QTRY_COMPARE_WITH_TIMEOUT(prompts.size(), 1, 20000);
        QCOMPARE(prompts.front(), words::classPasswordPrompt(kDb, QStringLiteral("win_boris")));
        answer(f->w.get());
        const classroom::SyncError expected =
            box || cancelled ? classroom::SyncError::WrongPassword : classroom::SyncError::None;
        QTRY_VERIFY_WITH_TIMEOUT(
            m->link().state().pending() == (expected == classroom::SyncError::None ? 0 : 1), 20000);
        QTest::qWait(1500); // a retry would have come by now
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(boxes, box ? QStringList{words::classError(expected)} : QStringList());
        QCOMPARE(m->link().state().error, expected);
        QCOMPARE(m->errorAction()->isVisible(), expected != classroom::SyncError::None);
        // cancelled: nothing was tried, not a password the server refused
        if (expected != classroom::SyncError::None)
            QVERIFY(m->errorAction()->toolTip().contains(cancelled ? words::classPasswordCancelled()
                                                                   : words::classError(expected)));
        QCOMPARE(rows(QStringLiteral("win_boris")), expected == classroom::SyncError::None
                                                        ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
        QCOMPARE(f->w->session().journal().count(), 1); // recorded all the same
    }

    // Each cause in its own words, beside the field to fix, the dialog shown
    // again; nothing is kept or joined, and no box interrupts.
    void loginProblemsKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("host"); // empty: the fixture's server
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<classroom::SyncError>("error");
        QTest::addColumn<QString>("field");
        using classroom::SyncError;
        QTest::newRow("wrong password") << QString() << kDb << "win_vera"
                                        << "wrong" << SyncError::WrongPassword << "classPassword";
        // a server that checks passwords says only that the login failed
        QTest::newRow("unknown user, as a password-checking server says")
            << QString() << kDb << "win_nobody" << kPassword << SyncError::WrongPassword
            << "classPassword";
        QTest::newRow("missing database")
            << QString() << "no_such_class"
            << "win_vera" << kPassword << SyncError::MissingDatabase << "classDatabase";
        QTest::newRow("no server in that folder")
            << "nowhere" << kDb << "win_vera" << kPassword << SyncError::Unreachable << "classHost";
        QTest::newRow("a host name that does not resolve")
            << "kvorinta-class.invalid" << kDb << "win_vera" << kPassword << SyncError::HostUnknown
            << "classHost";
    }
    void loginProblemsKeepTheDialogOpen() {
        QFETCH(QString, host);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(classroom::SyncError, error);
        QFETCH(QString, field);
        if (host.isEmpty())
            host = server_.dir();
        else if (host == QLatin1String("nowhere"))
            host = home_.filePath(host);
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        QStringList boxes;
        m->setNotify([&](const QString& text) { boxes << text; });
        answer(w); // recorded before: nothing of it may leave
        int runs = 0;
        QString problem;
        QString described;
        QString typed;
        m->setRunDialog([&](ClassDialog& d) {
            if (runs++ == 0) {
                d.findChild<QLineEdit*>(QStringLiteral("classHost"))->setText(host);
                d.findChild<QLineEdit*>(QStringLiteral("classDatabase"))->setText(database);
                d.findChild<QLineEdit*>(QStringLiteral("classUser"))->setText(user);
                d.findChild<QLineEdit*>(QStringLiteral("classPassword"))->setText(password);
                return int(QDialog::Accepted);
            }
            problem = d.problem();
            described = d.findChild<QWidget*>(field)->accessibleDescription();
            typed = d.findChild<QLineEdit*>(QStringLiteral("classDatabase"))->text();
            return int(QDialog::Rejected);
        });
        m->classAction()->trigger();
        QCOMPARE(runs, 2);
        QCOMPARE(problem, words::classLoginProblem(error, host, database, user));
        QCOMPARE(described, problem); // the field to fix carries it
        QCOMPARE(typed, database);    // shown again as typed
        QVERIFY(!m->link().joined());
        QVERIFY(!ClassSettings::load().configured());
        QVERIFY(!w->journalKeeper->keepAction()->isChecked());
        QVERIFY(!w->session().journal().onDisk());
        QVERIFY(!m->stateAction()->isVisible());
        QVERIFY(boxes.isEmpty());
    }

    // A wrong password joins nothing; the right one then joins, and the
    // answers given meanwhile go once the learner says so.
    void joinedOnlyAfterALoginThatWorks() {
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        QStringList boxes;
        m->setNotify([&](const QString& text) { boxes << text; });
        QCOMPARE(m->apply(settingsFor(QStringLiteral("win_vera")), QStringLiteral("wrong"), false),
                 classroom::SyncError::WrongPassword);
        QVERIFY(!m->link().joined());
        QVERIFY(!w->journalKeeper->keepAction()->isChecked());
        QVERIFY(!QFile::exists(classroom::passwordFilePath())); // nothing remembered
        answer(w);
        answer(w);
        QVERIFY(!m->stateAction()->isVisible()); // no "ждут: 2" of a class never joined
        int asked = -1;
        m->setAskSendEarlier([&](int waiting) {
            asked = waiting;
            return true;
        });
        QCOMPARE(m->apply(settingsFor(QStringLiteral("win_vera")), kPassword, false),
                 classroom::SyncError::None);
        // asked once the journal is in its file, which opens off the window's thread
        QTRY_COMPARE_WITH_TIMEOUT(asked, 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m->stateAction()->text(),
                                  QStringLiteral("Отправлено: 2 · ждут: 0"), 20000);
        QVERIFY(!m->errorAction()->isVisible());
        QVERIFY(boxes.isEmpty());
        QCOMPARE(rows(QStringLiteral("win_vera")), QStringLiteral("2"));
    }

    // "Отправить и прежние ответы (N)?": all of them, or only what comes
    // next; the journal keeps the choice for the next start.
    void earlierAnswersAskedFirst_data() {
        QTest::addColumn<bool>("sendAll");
        QTest::newRow("sent too") << true;
        QTest::newRow("only new ones") << false;
    }
    void earlierAnswersAskedFirst() {
        QFETCH(bool, sendAll);
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        for (int i = 0; i < 3; ++i)
            answer(w);
        int asked = -1;
        m->setAskSendEarlier([&](int waiting) {
            asked = waiting;
            return sendAll;
        });
        QCOMPARE(m->apply(settingsFor(QStringLiteral("win_anna")), kPassword, true),
                 classroom::SyncError::None);
        QTRY_COMPARE_WITH_TIMEOUT(asked, 3, 10000);
        answer(w);
        const int first = sendAll ? 4 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(rows(QStringLiteral("win_anna")), QString::number(first), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m->link().state().pending(), 0, 20000);
        // the same class again asks nothing
        QCOMPARE(m->apply(settingsFor(QStringLiteral("win_anna")), kPassword, true),
                 classroom::SyncError::None);
        QCOMPARE(asked, 3);

        f.reset();
        f = started();
        QTRY_VERIFY_WITH_TIMEOUT(f->w->classMenu->link().joined(), 20000);
        answer(f->w.get());
        QTRY_COMPARE_WITH_TIMEOUT(rows(QStringLiteral("win_anna")), QString::number(first + 1),
                                  20000);
        QTRY_COMPARE_WITH_TIMEOUT(f->w->classMenu->link().state().pending(), 0, 20000);
        QCOMPARE(rows(QStringLiteral("win_anna")), QString::number(first + 1));
    }

    // A teacher's login is kept for "Сводка класса": no journal turned on,
    // nothing sent, no learner's words; the dialog and the menu say the role.
    void teacherLoginReachesTheSummary() {
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        QStringList boxes;
        m->setNotify([&](const QString& text) { boxes << text; });
        m->setConfirm([&](const QString& text, const QString&) {
            boxes << text;
            return false;
        });
        answer(w);
        QCOMPARE(m->apply(settingsFor(QStringLiteral("win_irina")), kPassword, true),
                 classroom::SyncError::None);
        QVERIFY(m->teacherLogin());
        QVERIFY(!w->journalKeeper->keepAction()->isChecked());
        QVERIFY(!w->session().journal().onDisk());
        QVERIFY(!m->link().joined());
        QCOMPARE(m->stateAction()->text(), words::classTeacherConnected());
        QVERIFY(!m->errorAction()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(w->classSummary->action()->isVisible(), 20000);
        QVERIFY(boxes.isEmpty());
        QCOMPARE(rows(QStringLiteral("win_irina")), QStringLiteral("0"));

        QString role;
        bool learnersNotice = true;
        m->setRunDialog([&](ClassDialog& d) {
            role = d.findChild<QLabel*>(QStringLiteral("classRole"))->text();
            learnersNotice = !d.findChild<QLabel*>(QStringLiteral("classAbout"))->isHidden();
            return int(QDialog::Rejected);
        });
        m->classAction()->trigger();
        QCOMPARE(role, words::classRoleLine(true));
        QVERIFY(!learnersNotice); // a teacher's login sends nothing

        // the next start reaches the summary again, still without the journal
        f.reset();
        f = started();
        QTRY_VERIFY_WITH_TIMEOUT(f->w->classSummary->action()->isVisible(), 20000);
        QVERIFY(!f->w->journalKeeper->keepAction()->isChecked());
        QVERIFY(!f->w->classMenu->link().joined());
    }

    void keepingOffPausesAndLeavingEnds() {
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        m->apply(settingsFor(QStringLiteral("win_anna")), kPassword, false);
        QTRY_VERIFY_WITH_TIMEOUT(
            m->link().state().error == classroom::SyncError::None && m->link().joined(), 20000);
        // the journal no longer kept: nothing is sent, and the menu says why
        w->journalKeeper->setKeeping(false); // the file kept aside
        QVERIFY(!m->link().joined());
        QCOMPARE(m->stateAction()->text(), words::classPaused());
        answer(w);
        QTest::qWait(500);
        QCOMPARE(rows(QStringLiteral("win_anna")), QStringLiteral("0"));
        // kept again: the class goes on with the password of this run
        w->journalKeeper->setKeeping(true);
        QTRY_VERIFY(m->link().joined());
        QTRY_COMPARE_WITH_TIMEOUT(rows(QStringLiteral("win_anna")), QStringLiteral("1"), 20000);

        // leaving: the settings go, the journal stays kept
        QTRY_COMPARE_WITH_TIMEOUT(m->link().state().pending(), 0, 20000);
        m->leaveAction()->trigger();
        QVERIFY(!m->link().joined());
        QVERIFY(!ClassSettings::load().configured());
        QVERIFY(!m->stateAction()->isVisible());
        QVERIFY(!m->leaveAction()->isVisible());
        QVERIFY(w->session().journal().onDisk());
        answer(w);
        QTest::qWait(500);
        QCOMPARE(rows(QStringLiteral("win_anna")), QStringLiteral("1"));
    }

    // A journal sent under one login, joined under another: the learner is
    // asked first; "Отмена" keeps the class as it was, and joining sends
    // only what the first login had not sent, under the new one.
    void anotherLoginAsksFirst() {
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        m->apply(settingsFor(QStringLiteral("win_anna")), kPassword, false);
        // an answer given while the file still opens would be one from before joining
        QTRY_VERIFY_WITH_TIMEOUT(!w->session().openingJournal(), 10000);
        answer(w);
        QTRY_COMPARE_WITH_TIMEOUT(rows(QStringLiteral("win_anna")), QStringLiteral("1"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m->link().state().pending(), 0, 20000);
        QStringList asked;
        bool yes = false;
        m->setConfirm([&](const QString& text, const QString&) {
            asked << text;
            return yes;
        });
        m->apply(settingsFor(QStringLiteral("win_boris")), kPassword, false);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QLatin1String("win_anna")) &&
                     asked[0].contains(QLatin1String("win_boris")),
                 qPrintable(asked[0]));
        QCOMPARE(ClassSettings::load().user, QStringLiteral("win_anna"));
        yes = true;
        m->apply(settingsFor(QStringLiteral("win_boris")), kPassword, false);
        QCOMPARE(asked.size(), 2);
        answer(w);
        QTRY_COMPARE_WITH_TIMEOUT(rows(QStringLiteral("win_boris")), QStringLiteral("1"), 20000);
        QTest::qWait(500);
        QCOMPARE(rows(QStringLiteral("win_boris")), QStringLiteral("1"));
        QCOMPARE(rows(QStringLiteral("win_anna")), QStringLiteral("1"));
        // the same login again asks nothing
        m->apply(settingsFor(QStringLiteral("win_boris")), kPassword, false);
        QVERIFY2(asked.size() == 2, qPrintable(asked.join(QLatin1String(" | "))));
    }

    // The settings folder and file are the learner's alone whatever the
    // umask: another user could otherwise point the program at their server.
    void settingsPrivateWhateverTheUmask() {
        const mode_t before = ::umask(0);
        struct Restore {
            mode_t mask;
            ~Restore() { ::umask(mask); }
        } restore{before};
        const QString path = ui::Themes::settingsPath();
        const QString folder = QFileInfo(path).absolutePath();
        QDir(folder).removeRecursively();
        settingsFor(QStringLiteral("win_vera")).save();
        QCOMPARE(fileMode(folder), 0700);
        QCOMPARE(fileMode(path), 0600);
        // a file and folder left open by an older version are closed at the next write
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther));
        auto f = started();
        f->w->findChild<QAction*>(QStringLiteral("actionTheme_dark"))->trigger();
        QCOMPARE(fileMode(folder), 0700);
        QCOMPARE(fileMode(path), 0600);
    }
};

QTEST_MAIN(TestClassMenu)
#include "test_class_menu.moc"
