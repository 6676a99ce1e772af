// The class in the window, against a real PostgreSQL: "Дневник → Класс…"
// with its fields, the settings kept without the password, "Запомнить
// пароль" in libpq's password file (mode 0600) that the next start logs in
// with, the password asked once at a start that needs it, the menu's line
// of counts and the error in words, a box only after "Подключиться",
// keeping the journal turned off and on, and leaving the class.
#include "class/password_file.h"
#include "session/class_link.h"
#include "session/class_words.h"
#include "tests/support/class_server.h"
#include "tests/support/window_fixture.h"
#include "ui/class_dialog.h"
#include "ui/class_menu.h"
#include "ui/journal_keeper.h"
#include "ui/theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        if (expected != classroom::SyncError::None)
            QVERIFY(m->errorAction()->toolTip().contains(words::classError(expected)));
        QCOMPARE(rows(QStringLiteral("win_boris")), expected == classroom::SyncError::None
                                                        ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
        QCOMPARE(f->w->session().journal().count(), 1); // recorded all the same
    }

    void wrongPasswordSaidOnceAfterConnecting() {
        auto f = started();
        TfMain* w = f->w.get();
        ClassMenu* m = w->classMenu;
        QStringList boxes;
        m->setNotify([&](const QString& text) { boxes << text; });
        m->apply(settingsFor(QStringLiteral("win_vera")), QStringLiteral("wrong"), false);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 20000);
        QCOMPARE(boxes.front(), words::classError(classroom::SyncError::WrongPassword));
        QVERIFY(m->errorAction()->isVisible());
        QCOMPARE(m->errorAction()->text(), QStringLiteral("Сервер класса не принял пароль."));
        QVERIFY(m->errorAction()->toolTip().contains(boxes.front()));
        QVERIFY(!QFile::exists(classroom::passwordFilePath())); // nothing remembered
        // answering goes on, counted as waiting, with no further box
        answer(w);
        answer(w);
        QTRY_COMPARE_WITH_TIMEOUT(m->stateAction()->text(),
                                  QStringLiteral("Отправлено: 0 · ждут: 2"), 20000);
        QCOMPARE(w->session().journal().count(), 2);
        QCOMPARE(boxes.size(), 1);
        // the right one: what waited goes
        m->apply(settingsFor(QStringLiteral("win_vera")), kPassword, false);
        QTRY_COMPARE_WITH_TIMEOUT(m->stateAction()->text(),
                                  QStringLiteral("Отправлено: 2 · ждут: 0"), 20000);
        QVERIFY(!m->errorAction()->isVisible());
        QCOMPARE(boxes.size(), 1);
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
