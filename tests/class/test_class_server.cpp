// The class's server side against a real PostgreSQL: what each role may do
// to the rows (through psql, as that role), and kvorinta-class: init twice,
// a newer schema refused, an incomplete one mended, a class of version 1
// upgraded in place with its report totals made, roles added with
// passwords that work, a login taken away with the answers kept, and names
// taken exactly as given.
#include "class/schema_version.h"
#include "tests/support/class_server.h"
#include "tests/support/report_class.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

using classtest::ClassServer;

namespace {

// The placeholders are filled by insertAnswer(): %1 takes extra column names, %2 the seq, %3 the
// matching extra values. The row agrees with itself: slot 1 of '{3,6,8,10}' holds 3, slot 1 is
// checked, the finding and the choice are both 3, and the verdict is true. The learner column is
// not named, so the server has to fill it in. Change one value and the others must follow, or the
// check constraints tried in rowsOutsideTheContentRefused() refuse the row.
const char* const kInsertAnswer =
    "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, checked_slot, "
    "finding, chosen, verdict, seconds, first, after_explanation%1) VALUES (1765700000000, 'r', "
    "%2, 'free', 3, '{3,6,8,10}', 1, 1, 3, 3, true, 2.5, true, false%3)";
// %2 stands three times, as the seq, the start and the base of the end, so one number shapes the
// whole row: insertTest(1000) gives seq 1000, start 1000 and end 61000. The 7 right and 3 wrong
// answers add up exactly to the 10 questions, which is the most such a row may hold.
const char* const kInsertTest =
    "INSERT INTO tests (run, seq, started_ms, ended_ms, name, questions, minutes, right_answers, "
    "wrong_answers, interrupted%1) VALUES ('t', %2, %2, %2 + 60000, 'Зачет', 10, 0, 7, 3, "
    "false%3)";

// An answer numbered `seq`; `extraColumns`/`extraValues` (", learner"/", 'x'") added to it.
QString insertAnswer(int seq, const QString& extraColumns = {}, const QString& extraValues = {}) {
    // Each arg() call replaces the lowest-numbered placeholder still in the text, so the calls
    // must stay in the order columns, seq, values. insertAnswer(9, ", learner", ", 'x'") ends its
    // column list with "after_explanation, learner" and its values with "false, 'x'". Both extras
    // carry their own leading comma, so leaving them out keeps the statement valid.
    return QString::fromLatin1(kInsertAnswer).arg(extraColumns).arg(seq).arg(extraValues);
}

// startedMs also serves as the test's seq, so two calls with the same number, made by one learner,
// describe the same test. Callers pick a number not used before when they expect a new row.
QString insertTest(qint64 startedMs, const QString& extraColumns = {},
                   const QString& extraValues = {}) {
    // The template is decoded as UTF-8 because the test's name in it is Cyrillic; the answers'
    // template is plain ASCII and can be read as Latin-1. A single arg(startedMs) fills all three
    // places of %2.
    return QString::fromUtf8(kInsertTest).arg(extraColumns).arg(startedMs).arg(extraValues);
}

// Every row of the class and its version, as one text: equal texts, untouched tables.
QString fingerprint(const ClassServer& server, const QString& db) {
    // string_agg over no rows gives NULL, and NULL joined to a text is NULL, so the two tables
    // that may be empty are wrapped in coalesce. class_meta is not: with no row there the result
    // is empty, which initTestCase() tests for. Rows are ordered by id because a table has no
    // order of its own. The figures and the totals tables are not covered, so a change in them
    // does not show here.
    return server
        .psql(db, QStringLiteral("SELECT md5(coalesce((SELECT string_agg(a::text, '|' ORDER BY "
                                 "id) FROM answers a), '') || coalesce((SELECT string_agg(t::text, "
                                 "'|' ORDER BY id) FROM tests t), '') || (SELECT "
                                 "string_agg(m::text, '|') FROM class_meta m))"))
        .out.trimmed();
}

// The class's policies and grants, as one text.
QString rules(const ClassServer& server, const QString& db) {
    // each list sorted by its own text: the catalogues keep no order
    return server
        .psql(db, QStringLiteral(
                      "SELECT (SELECT string_agg(p, ' ' ORDER BY p) FROM (SELECT tablename || '.' "
                      "|| policyname || ':' || cmd || ':' || array_to_string(roles, ',') AS p "
                      "FROM pg_policies) AS policies) || ' / ' || (SELECT string_agg(c, ' ' "
                      "ORDER BY c) FROM (SELECT grantee || ':' || privilege_type || ':' || "
                      "table_name || '.' || column_name AS c FROM "
                      "information_schema.column_privileges WHERE table_schema = 'public' AND "
                      "grantee LIKE 'kvorinta_%') AS grants)"))
        .out.trimmed();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one server. Many of them
// also share the rights database, so the order matters: rights() and noRowsAsAnotherRole() need
// its rows exactly as initTestCase() left them, while learnerRowsTakeTheirName() adds a row for
// good and has to come later. Roles belong to the whole server, not to one database, so tests use
// role names of their own or drop a leftover role before making it again.
class TestClassServer : public QObject {
    Q_OBJECT

    ClassServer server_ = classtest::fixtureServer();
    // Made once in initTestCase() and reused by the later tests of passwords, names, languages and
    // services, which add and remove roles in it. Tests that alter the schema, the limits or the
    // version build a database of their own instead.
    const QString rightsDb_ = QStringLiteral("rights");
    // Filled at the end of initTestCase(). It goes stale as soon as learnerRowsTakeTheirName() has
    // run, so a new test that compares with it belongs before that one.
    QString rightsRows_; // the rows every check of the rights leaves as they were

  private slots:
    // Runs before the tests, and a failed check here makes Qt Test skip them. The rows are
    // inserted with the learners' own logins, so this also shows that ordinary inserts work before
    // the refusals are tried.
    void initTestCase() {
        // Asked first, against the postgres database that needs no class, so that a server that is
        // down is reported as such and not as a failure to make the class.
        QVERIFY2(server_.psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok(),
                 "the fixture's server is not running");
        // two learners and a teacher with rows of their own, for the rights below
        QVERIFY(server_.freshClass(rightsDb_));
        QVERIFY(
            server_.addRole(rightsDb_, QStringLiteral("rights_anna"), QStringLiteral("a-pass")));
        QVERIFY(
            server_.addRole(rightsDb_, QStringLiteral("rights_boris"), QStringLiteral("b-pass")));
        // The last argument makes this role a teacher; the two roles before it are learners.
        QVERIFY(server_.addRole(rightsDb_, QStringLiteral("rights_tina"), QStringLiteral("t-pass"),
                                true));
        // Anna gets answers 1 and 2, and Boris below gets one, also numbered 1 and with the same
        // run 'r'. That his is accepted shows that answers are told apart by learner too. The
        // three rows together are the 3 that the row "teacher reads the totals" expects.
        for (int seq : {1, 2})
            QVERIFY(server_
                        .psql(rightsDb_, insertAnswer(seq), QStringLiteral("rights_anna"),
                              QStringLiteral("a-pass"))
                        .ok());
        QVERIFY(server_
                    .psql(rightsDb_, insertAnswer(1), QStringLiteral("rights_boris"),
                          QStringLiteral("b-pass"))
                    .ok());
        const classtest::Run test = server_.psql(
            rightsDb_, insertTest(1000), QStringLiteral("rights_anna"), QStringLiteral("a-pass"));
        QVERIFY2(test.ok(), qPrintable(test.err));
        QVERIFY(server_
                    .psql(rightsDb_, insertTest(2000), QStringLiteral("rights_boris"),
                          QStringLiteral("b-pass"))
                    .ok());
        // Taken after the last insert: anything written later than this would make rights() fail
        // on its first row.
        rightsRows_ = fingerprint(server_, rightsDb_);
        // An empty text would mean the query failed or the class has no class_meta row. Two empty
        // texts compare equal, so without this check the later comparisons could pass and prove
        // nothing.
        QVERIFY(!rightsRows_.isEmpty());
    }

    // The output column is compared only for statements that are allowed. For a refused one,
    // rights() looks at the error instead.
    void rights_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("output");
        const QString anna = QStringLiteral("rights_anna");
        const QString tina = QStringLiteral("rights_tina");
        QTest::newRow("learner reads only their answers")
            << anna << "SELECT string_agg(DISTINCT learner, ',') FROM answers" << true
            << "rights_anna";
        QTest::newRow("learner reads only their tests")
            << anna << "SELECT string_agg(DISTINCT learner, ',') FROM tests" << true
            << "rights_anna";
        // Row-level security hides rows and does not complain about them: the query succeeds and
        // counts 0, although Boris has an answer. That is why this row is marked as allowed.
        QTest::newRow("learner asks for another's rows by name")
            << anna << "SELECT count(*) FROM answers WHERE learner = 'rights_boris'" << true << "0";
        // Seq 9, like the start 9000 used below, is taken by no row of the fixture, so the insert
        // cannot fail merely because the row is already there.
        QTest::newRow("learner inserts an answer as another")
            << anna << insertAnswer(9, ", learner", ", 'rights_boris'") << false << "";
        QTest::newRow("learner inserts a test as another")
            << anna << insertTest(9000, ", learner", ", 'rights_boris'") << false << "";
        // The time of receipt is the server's to set. A learner who could name the column could
        // date rows to another day, and the daily limit is counted by the server's day.
        QTest::newRow("learner sets the server's time")
            << anna << insertAnswer(9, ", received", ", now() - interval '1 day'") << false << "";
        // An error is required, not merely an unchanged table. Row-level security with no policy
        // for UPDATE would match no rows and report success, so this row passes only if the
        // privilege itself is withheld. The same holds for the other updates and the deletes
        // below.
        QTest::newRow("learner updates their answer")
            << anna << "UPDATE answers SET verdict = NOT verdict WHERE learner = current_user"
            << false << "";
        QTest::newRow("learner updates another's answer")
            << anna << "UPDATE answers SET verdict = NOT verdict WHERE learner = 'rights_boris'"
            << false << "";
        QTest::newRow("learner moves their answer to another")
            << anna << "UPDATE answers SET learner = 'rights_boris'" << false << "";
        QTest::newRow("learner deletes their answers")
            << anna << "DELETE FROM answers WHERE learner = current_user" << false << "";
        QTest::newRow("learner deletes another's tests")
            << anna << "DELETE FROM tests WHERE learner = 'rights_boris'" << false << "";
        // TRUNCATE does not go through row-level security at all, so nothing but the missing
        // privilege stops it. The policies cannot stand in for that.
        QTest::newRow("learner empties the table") << anna << "TRUNCATE answers" << false << "";
        // Altering a table is reserved for its owner, whatever privileges were granted. This is
        // the statement behind the "must be owner" wording that rights() accepts.
        QTest::newRow("learner turns row security off")
            << anna << "ALTER TABLE answers DISABLE ROW LEVEL SECURITY" << false << "";
        QTest::newRow("learner changes the class's version")
            << anna << "UPDATE class_meta SET version = 99" << false << "";
        // The SET ROLE is what must fail, since Anna is no member of Boris's role. If it went
        // through, the count would succeed under his name and the row would be reported as wrongly
        // allowed.
        QTest::newRow("learner takes on another's role")
            << anna << "SET ROLE rights_boris; SELECT count(*) FROM answers" << false << "";
        QTest::newRow("teacher reads every answer")
            << tina << "SELECT string_agg(DISTINCT learner, ',' ORDER BY learner) FROM answers"
            << true << "rights_anna,rights_boris";
        QTest::newRow("teacher reads every test")
            << tina << "SELECT string_agg(DISTINCT learner, ',' ORDER BY learner) FROM tests"
            << true << "rights_anna,rights_boris";
        QTest::newRow("teacher inserts an answer") << tina << insertAnswer(9) << false << "";
        QTest::newRow("teacher inserts as a learner")
            << tina << insertAnswer(9, ", learner", ", 'rights_anna'") << false << "";
        QTest::newRow("teacher updates an answer")
            << tina << "UPDATE answers SET verdict = true" << false << "";
        QTest::newRow("teacher deletes a test") << tina << "DELETE FROM tests" << false << "";
        QTest::newRow("teacher empties the table") << tina << "TRUNCATE tests" << false << "";
        // Anna's two answers and Boris's one. The sum comes from the totals table, so this also
        // checks that the totals followed the inserts made as learners.
        QTest::newRow("teacher reads the totals")
            << tina << "SELECT sum(answers) FROM learner_totals" << true << "3";
        QTest::newRow("teacher changes the totals")
            << tina << "UPDATE learner_totals SET answers = 0" << false << "";
        QTest::newRow("learner reads the totals")
            << anna << "SELECT count(*) FROM finding_totals" << false << "";
        QTest::newRow("learner adds to the totals")
            << anna << "INSERT INTO quarter_totals VALUES ('rights_anna', 1, 1, 1, 1, 1, 1)"
            << false << "";
    }
    // Runs one statement under one login and checks three things: whether it succeeded, what it
    // printed or why it was refused, and that the rows are as before.
    void rights() {
        QFETCH(QString, role);
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        QFETCH(QString, output);
        // Every role but rights_anna gets the teacher's password, which suffices for the two roles
        // used in the data. A row for a third login needs its password added here, or it fails at
        // signing in.
        const QString password = role == QLatin1String("rights_anna") ? QStringLiteral("a-pass")
                                                                      : QStringLiteral("t-pass");
        const classtest::Run run = server_.psql(rightsDb_, sql, role, password);
        QVERIFY2(run.ok() == allowed, qPrintable(run.err));
        // A refusal counts only if it is about rights. A mistyped column or a duplicate key would
        // also make the statement fail, but with other words, and so would not pass for
        // protection. The words are PostgreSQL's English ones, so the server has to speak English.
        if (allowed)
            QCOMPARE(run.out.trimmed(), output);
        else
            QVERIFY2(run.err.contains(QLatin1String("permission denied")) ||
                         run.err.contains(QLatin1String("row-level security")) ||
                         run.err.contains(QLatin1String("must be owner")),
                     qPrintable(run.err));
        // Checked after allowed statements as well as refused ones. If a statement does get
        // through, the rows stay changed and the data rows after it fail here too, so the first
        // failure is the one to read.
        QCOMPARE(fingerprint(server_, rightsDb_), rightsRows_);
    }

    // What a learner may send through psql that no program would: every
    // number a reader indexes with out of the content's range, and texts
    // past their bounds. The server refuses each row whole.
    void rowsOutsideTheContentRefused_data() {
        QTest::addColumn<QString>("sql");
        // one answer in range, with one of its values changed
        const auto answer = [](const char* from, const char* to) {
            // The base row is a wrong answer that agrees with itself: slot 1 holds the finding 3,
            // the checked slot 2 holds the chosen 6, and the verdict is false. The change is made
            // in the text, and replace() alters every match, so `from` needs enough of its
            // surroundings to match once; ", 3, 6, false" is the finding, the choice and the
            // verdict. A `from` that matches nothing leaves a valid row, which the server takes,
            // and the test then fails.
            return QStringLiteral("INSERT INTO answers (time_ms, run, seq, mode, question, "
                                  "offered, right_slot, checked_slot, finding, chosen, verdict, "
                                  "seconds, first, after_explanation, level, seed) VALUES "
                                  "(1765700000000, 'r', 77, 'free', 3, '{3,6,8,10}', 1, 2, 3, 6, "
                                  "false, 2.5, true, false, NULL, NULL)")
                .replace(QLatin1String(from), QLatin1String(to));
        };
        // The test function recognises this row by its tag and treats it in the opposite way, so
        // the tag must be changed in both places together.
        QTest::newRow("in range, for the fixture") << answer("", "");
        QTest::newRow("a finding below the first") << answer(", 3, 6, false", ", -5, 6, false");
        QTest::newRow("a finding past the last") << answer(", 3, 6, false", ", 176, 6, false");
        QTest::newRow("a chosen finding past the last")
            << answer(", 3, 6, false", ", 3, 100000, false");
        // rows that disagree with themselves (the lines 3..5 are one finding, 3)
        QTest::newRow("the finding chosen, wrong") << answer(", 3, 6, false", ", 3, 3, false");
        // The finding is 3 and the choice is 6, so a verdict of true contradicts them.
        QTest::newRow("another chosen, right") << answer(", 3, 6, false", ", 3, 6, true");
        // Both slots become 1 and both findings 3 while the verdict stays false: the right option
        // was chosen and yet marked wrong.
        QTest::newRow("the right slot checked, wrong") << answer("1, 2, 3, 6", "1, 1, 3, 3");
        // A CHECK whose expression comes out as NULL passes in SQL. The rows here with a NULL
        // slot, choice or option therefore test that the constraints deal with NULL outright, as a
        // plain comparison would let them in.
        QTest::newRow("nothing checked, right")
            << answer("1, 2, 3, 6, false", "1, NULL, 3, NULL, true");
        QTest::newRow("a finding not among the offered")
            << answer(", 3, 6, false", ", 12, 6, false");
        // 8 is among the options but stands in slot 3, while the right slot is 1, which holds 3.
        // Being offered is not enough; the finding has to be the one in the right slot.
        QTest::newRow("a finding not the right slot's") << answer(", 3, 6, false", ", 8, 6, false");
        QTest::newRow("a line, not its finding's lowest")
            << answer("'{3,6,8,10}', 1, 2, 3", "'{4,6,8,10}', 1, 2, 4");
        // The checked slot 2 holds 6, while the choice says 8, the option in slot 3.
        QTest::newRow("a choice not the checked slot's")
            << answer(", 3, 6, false", ", 3, 8, false");
        QTest::newRow("a choice with no slot checked") << answer("1, 2, 3, 6", "1, NULL, 3, 6");
        QTest::newRow("a slot checked with no choice") << answer("1, 2, 3, 6", "1, 2, 3, NULL");
        // A PostgreSQL array can carry its own lower bound. These are the same four options, but
        // counted from 0, so subscript 1 gives 6 and no longer 3, and whoever reads the row by
        // slot would get the wrong option.
        QTest::newRow("options indexed from 0") << answer("'{3,6,8,10}'", "'[0:3]={3,6,8,10}'");
        // Counted from 5, the array has nothing at subscripts 1 to 4. PostgreSQL answers such a
        // subscript with NULL and no error, which is again the case where a careless check passes.
        QTest::newRow("options indexed from 5") << answer("'{3,6,8,10}'", "'[5:8]={3,6,8,10}'");
        QTest::newRow("a checked slot past the options") << answer("1, 2, 3", "1, 100000, 3");
        // There are four options, so slot 5 is the first one past the end; below, 0 is the first
        // one before the start.
        QTest::newRow("a right slot past the options") << answer("1, 2, 3", "5, 2, 3");
        QTest::newRow("a slot of 0") << answer("1, 2, 3", "0, 2, 3");
        // The checked slot 2 is now past the end as well. Several rows break more than one rule
        // like this, and the test does not ask which constraint spoke, so a pass here does not
        // prove each single rule.
        QTest::newRow("one option") << answer("'{3,6,8,10}'", "'{3}'");
        QTest::newRow("eleven options") << answer("'{3,6,8,10}'", "'{1,2,3,4,5,6,7,8,9,10,11}'");
        QTest::newRow("an option past the last finding") << answer("'{3,6,8,10}'", "'{3,5,7,999}'");
        QTest::newRow("an option that is none") << answer("'{3,6,8,10}'", "'{3,5,NULL,9}'");
        // An array of arrays still holds four numbers, but a single subscript into it gives NULL,
        // so the dimensions have to be checked as well as the number of elements.
        QTest::newRow("options of two dimensions") << answer("'{3,6,8,10}'", "'{{3,5},{7,9}}'");
        QTest::newRow("a question past the last") << answer("'free', 3,", "'free', 176,");
        QTest::newRow("negative seconds") << answer("2.5, true", "-1, true");
        // PostgreSQL sorts NaN above every other number, so a check that only asks for seconds of
        // at least 0 would accept it.
        QTest::newRow("seconds not a number") << answer("2.5, true", "'NaN', true");
        QTest::newRow("an unknown mode") << answer("'free', 3,", "'x', 3,");
        // A seed is given along with the level, so the only thing wrong here is the level's name;
        // the next row has a known level and lacks the seed.
        QTest::newRow("an unknown level") << answer("NULL, NULL", "'extreme', 1");
        QTest::newRow("a level without its seed") << answer("NULL, NULL", "'easy', NULL");
        QTest::newRow("a run of 65 characters") << answer("'r', 77", "repeat('r', 65), 77");
        QTest::newRow("a test's name of 201 characters") << insertTest(7000).replace(
            QStringLiteral("'Зачет'"), QLatin1String("repeat('Ш', 201)"));
        // The name stays in the replaced text so that only the count of questions after it is
        // matched. The 7 and 3 answers remain, so this row also has more answers than questions.
        QTest::newRow("a test of no questions") << insertTest(7000).replace(
            QStringLiteral("'Зачет', 10"), QStringLiteral("'Зачет', 0"));
        // 9 right and 3 wrong make 12 answers to 10 questions, although each number alone would be
        // possible.
        QTest::newRow("more answers than questions")
            << insertTest(7000).replace(QLatin1String("7, 3"), QLatin1String("9, 3"));
        // The end becomes 7000 - 60000 = -53000, well before the start at 7000.
        QTest::newRow("a test ended before it began")
            << insertTest(7000).replace(QLatin1String("+ 60000"), QLatin1String("- 60000"));
        // The doubled backslashes keep C++ from reading the escapes, and PostgreSQL's E'' literal
        // then turns them into a line break and two control characters. The name would otherwise
        // reach a terminal or a one-line list with them inside.
        QTest::newRow("a test's name on two lines, with an escape") << insertTest(7000).replace(
            QStringLiteral("'Зачет'"), QLatin1String("E'line1\\nline2\\x01\\x1b[31m'"));
        QTest::newRow("a test's name with a bidirectional mark") << insertTest(7000).replace(
            QStringLiteral("'Зачет'"), QLatin1String("E'\\u202Eтечаз'"));
        // The replaced text includes the number given to insertTest(), so the two 7000s have to be
        // changed together.
        QTest::newRow("a test named by neither run nor number")
            << insertTest(7000).replace(QLatin1String("'t', 7000,"), QLatin1String("NULL, NULL,"));
    }
    void rowsOutsideTheContentRefused() {
        QFETCH(QString, sql);
        // If the base row were refused for a reason of its own, each row derived from it would be
        // refused too and the whole test would pass for nothing. The insert is rolled back so that
        // it leaves no row behind: noRowsAsAnotherRole() still compares the database with
        // rightsRows_.
        if (QTest::currentDataTag() == QLatin1String("in range, for the fixture")) {
            // the row the others change is taken as it is
            const classtest::Run ok = server_.psql(
                rightsDb_, QStringLiteral("BEGIN; ") + sql + QStringLiteral("; ROLLBACK"),
                QStringLiteral("rights_anna"), QStringLiteral("a-pass"));
            QVERIFY2(ok.ok(), qPrintable(ok.err));
            return;
        }
        // No transaction is needed for these: a statement that fails leaves no row.
        const classtest::Run run =
            server_.psql(rightsDb_, sql, QStringLiteral("rights_anna"), QStringLiteral("a-pass"));
        QVERIFY2(!run.ok(), qPrintable(sql));
        // This wording separates the table's own checks from a syntax error, a value of the wrong
        // type, a missing privilege or a duplicate key, any of which would also make the insert
        // fail.
        QVERIFY2(run.err.contains(QLatin1String("violates check constraint")), qPrintable(run.err));
    }

    // Every role a learner may take on with SET ROLE (their own and the
    // group's): no row is written in any name but the login's, and none
    // written as the group is read back.
    void noRowsAsAnotherRole() {
        const QString anna = QStringLiteral("rights_anna");
        const QString pass = QStringLiteral("a-pass");
        // Asks the server which roles the login belongs to, directly or through another role, so
        // that the loop below tries what is really there and not a list kept by hand. A role
        // counts as a member of itself, so Anna is in the list too.
        const QStringList roles =
            server_
                .psql(rightsDb_,
                      QStringLiteral("SELECT rolname FROM pg_roles WHERE pg_has_role(session_user, "
                                     "oid, 'MEMBER') ORDER BY 1"),
                      anna, pass)
                .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The exact list is part of the test. If a learner is ever put into another group, this
        // fails first and the new role has to be thought through.
        QCOMPARE(roles, (QStringList{QStringLiteral("kvorinta_learner"), anna}));
        for (const QString& role : roles) {
            // Under her own role Anna may insert, as the other tests show, so the refusals below
            // would not hold for it.
            if (role == anna)
                continue;
            // SET ROLE changes current_user but leaves session_user as the login. A rule that
            // looks at just one of the two can be got round or broken by this, which is what the
            // statements below try.
            const QString as = QStringLiteral("SET ROLE %1; ").arg(role);
            // The learner is left to the server, then named as the group, then named as the login
            // itself, and tests are tried in the first two ways. All five must fail, even the one
            // that gives the true login: as the group nothing is written at all. The seqs and
            // starts are unused ones, so a duplicate cannot be the cause.
            for (const QString& sql :
                 {insertAnswer(90),
                  insertAnswer(91, QStringLiteral(", learner"), QStringLiteral(", '%1'").arg(role)),
                  insertAnswer(92, QStringLiteral(", learner"), QStringLiteral(", '%1'").arg(anna)),
                  insertTest(9100),
                  insertTest(9200, QStringLiteral(", learner"),
                             QStringLiteral(", '%1'").arg(role))}) {
                const classtest::Run run = server_.psql(rightsDb_, as + sql, anna, pass);
                QVERIFY2(!run.ok(), qPrintable(role + QLatin1Char(' ') + sql));
                QVERIFY2(run.err.contains(QLatin1String("row-level security")) ||
                             run.err.contains(QLatin1String("permission denied")),
                         qPrintable(run.err));
            }
            // and as that role one reads one's own rows, nobody else's
            QCOMPARE(server_
                         .psql(rightsDb_,
                               as + QStringLiteral("SELECT string_agg(DISTINCT learner, ',') FROM "
                                                   "answers"),
                               anna, pass)
                         .out.trimmed(),
                     anna);
        }
        QCOMPARE(fingerprint(server_, rightsDb_), rightsRows_);
    }

    // A flood is refused past the day's limit with its own SQLSTATE and
    // words, counted by the server's day; the same rows sent again and the
    // owner's rows are not counted; the owner raises the limit.
    void rowsPerDayBounded() {
        // Limits are lowered so that a few rows reach them, and the counting is then followed step
        // by step: 2 answers, the same 2 again, a third, and two too many.
        const QString db = QStringLiteral("per_day");
        const QString pw = QStringLiteral("pw");
        const QString vera = QStringLiteral("day_vera");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, vera, pw));
        QVERIFY(server_
                    .psql(db, QStringLiteral("UPDATE class_meta SET answers_per_day = 3, "
                                             "tests_per_day = 1"))
                    .ok());
        // the limits stay through init
        QVERIFY(server_.admin(db, {QStringLiteral("init")}).ok());
        // The placeholders are the first and last seq, so some.arg(4).arg(5) sends answers 4 and 5
        // in one statement. ON CONFLICT DO NOTHING is what lets rows already stored be sent again
        // without an error.
        const QString some = QStringLiteral(
            "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
            "checked_slot, finding, chosen, verdict, seconds, first, after_explanation) SELECT "
            "1765700000000, 'd', g, 'free', 3, '{3,6,8,10}', 1, 1, 3, 3, true, 2.5, true, false "
            "FROM generate_series(%1, %2) g "
            "ON CONFLICT DO NOTHING");
        QVERIFY(server_.psql(db, some.arg(1).arg(2), vera, pw).ok());
        QVERIFY(server_.psql(db, some.arg(1).arg(2), vera, pw).ok()); // sent again: no more
        // The third and last answer of the day. Had the repeat above been counted, 4 would be used
        // by now and this one refused.
        QVERIFY(server_.psql(db, some.arg(3).arg(3), vera, pw).ok());
        const classtest::Run over = server_.psql(db, some.arg(4).arg(5), vera, pw);
        QVERIFY(!over.ok());
        QVERIFY2(over.err.contains(QLatin1String("more than 3 answers today")),
                 qPrintable(over.err));
        // The refused statement leaves nothing: answer 4 is not stored.
        QVERIFY(server_.psql(db, QStringLiteral("SELECT 1 FROM answers WHERE seq = 4"), vera, pw)
                    .out.isEmpty());
        // Tests are counted apart from answers. The day's answers are used up here, and the first
        // test is still taken.
        QVERIFY(server_.psql(db, insertTest(1000), vera, pw).ok());
        const classtest::Run tests = server_.psql(db, insertTest(2000), vera, pw);
        QVERIFY2(tests.err.contains(QLatin1String("more than 1 tests today")),
                 qPrintable(tests.err));
        // the owner's rows in a learner's name do not count against them
        QVERIFY(server_
                    .psql(db, insertAnswer(50, QStringLiteral(", learner"),
                                           QStringLiteral(", 'day_vera'")))
                    .ok());
        // Vera has used 3 of what are now 5, so answers 4 and 5 just fit. This works only if the
        // owner's row above was not counted, as 3 + 1 + 2 would be 6.
        QVERIFY(server_.psql(db, QStringLiteral("UPDATE class_meta SET answers_per_day = 5")).ok());
        QVERIFY(server_.psql(db, some.arg(4).arg(5), vera, pw).ok());
        // Five answers sent by Vera and the one the owner wrote in her name.
        QCOMPARE(server_.psql(db, QStringLiteral("SELECT count(*) FROM answers")).out.trimmed(),
                 QStringLiteral("6"));
    }

    // A flood in one statement is refused at its first row past the day's
    // limit, before it writes the rest: the table grows by no more than the
    // day's allowance, which stays whole for the rows that follow; rows sent
    // again at the limit are still skipped, and the marks the server keeps
    // in the learner's session are not theirs to set.
    void floodStopsAtTheLimit_data() {
        // The table's name is used for its size, for its row count and for the name of the mark in
        // the learner's session, so it has to be the exact name in lower case.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rows"); // rows %1..%2, none refused by a check
        QTest::addColumn<QString>("words");
        QTest::newRow("answers")
            << "answers"
            << "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
               "checked_slot, finding, chosen, verdict, seconds, first, after_explanation) SELECT "
               "1799114949520, 'flood', g, 'free', 3, '{3,6,8,10}', 1, 1, 3, 3, true, 1, true, "
               "false FROM generate_series(%1, %2) g ON CONFLICT DO NOTHING"
            << "more than 100 answers today";
        // g serves as seq, start and end, with the end one later, so that each of the 200,000 rows
        // is distinct and passes the checks; the limit alone can refuse them.
        QTest::newRow("tests") << "tests"
                               << "INSERT INTO tests (run, seq, started_ms, ended_ms, name, "
                                  "questions, minutes, right_answers, wrong_answers, interrupted) "
                                  "SELECT 'flood', g, g, g + 1, 'Зачет', 10, 0, 7, 3, false FROM "
                                  "generate_series(%1, %2) g ON CONFLICT DO NOTHING"
                               << "more than 100 tests today";
        // Figures have no limit of their own in class_meta: they are held to answers_per_day, and
        // the refusal therefore speaks of answers.
        QTest::newRow("figures") << "figures"
                                 << "INSERT INTO figures (time_ms, run, seq, mode, question, "
                                    "finding, field, typed, value, verdict, attempt) SELECT "
                                    "1799114949520, 'flood', g, 'free', 3, 3, 'mean', 1, 1, true, "
                                    "1 FROM generate_series(%1, %2) g ON CONFLICT DO NOTHING"
                                 << "more than 100 answers today";
    }
    // Runs on a newly made class for each table, so the sizes and the day's counts start from
    // nothing. With a limit of 100, rows 1 to 60 go in, the flood is refused, and the remaining 40
    // must still be there to use.
    void floodStopsAtTheLimit() {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QFETCH(QString, words);
        const QString db = QStringLiteral("flood");
        const QString pw = QStringLiteral("pw");
        const QString flo = QStringLiteral("flood_flo");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, flo, pw));
        QVERIFY(server_
                    .psql(db, QStringLiteral("UPDATE class_meta SET answers_per_day = 100, "
                                             "tests_per_day = 100"))
                    .ok());
        // The total size takes in the indexes along with the table. Rows of a failed statement are
        // no longer visible, but the pages they were written to stay in the file, so the size
        // tells how much was written before the refusal where a row count could not.
        const auto size = [&] {
            return server_
                .psql(db, QStringLiteral("SELECT pg_total_relation_size('%1')").arg(table))
                .out.trimmed()
                .toLongLong();
        };
        QVERIFY(server_.psql(db, rows.arg(1).arg(60), flo, pw).ok());
        const qint64 before = size();
        QVERIFY(before > 0);
        // 199,940 rows in one statement. The first 40 are within the limit, so the refusal is due
        // at row 101.
        const classtest::Run flood = server_.psql(db, rows.arg(61).arg(200000), flo, pw);
        QVERIFY(!flood.ok());
        QVERIFY2(flood.err.contains(words), qPrintable(flood.err));
        // 40 rows take a page or two; the 200,000 would take tens of megabytes
        QVERIFY2(size() - before < 512 * 1024, qPrintable(QString::number(size() - before)));
        // The 40 rows of the failed flood were rolled back, and their share of the day must have
        // come back with them. If the count outlived the rollback, this would be refused.
        QVERIFY(server_.psql(db, rows.arg(61).arg(100), flo, pw).ok());
        // The limit is now reached exactly, and a single row more is refused like a flood.
        QVERIFY(!server_.psql(db, rows.arg(101).arg(101), flo, pw).ok());
        // A program that lost its connection sends its rows again. They are all stored already, so
        // they have to be skipped without an error even with nothing left for the day.
        const classtest::Run again = server_.psql(db, rows.arg(1).arg(100), flo, pw);
        QVERIFY2(again.ok(), qPrintable(again.err));
        QCOMPARE(
            server_.psql(db, QStringLiteral("SELECT count(*) FROM %1").arg(table)).out.trimmed(),
            QStringLiteral("100"));
        // The insert comes first because the mark lives in the session's temporary schema, so the
        // same session has to have met the limit's code before it can reach for it. The arg(table)
        // belongs to the second literal only; the first one is already filled. "permission denied"
        // is asked for so that a mark that merely does not exist cannot pass as protected.
        const classtest::Run forged = server_.psql(
            db,
            rows.arg(1).arg(1) + QStringLiteral("; SELECT setval('pg_temp.kvorinta_%1_mark', "
                                                "1000000000)")
                                     .arg(table),
            flo, pw);
        QVERIFY(!forged.ok());
        QVERIFY2(forged.err.contains(QLatin1String("permission denied")), qPrintable(forged.err));
    }

    // A learner's login holds at most kLearnerConnections connections from
    // the moment add-learner makes it, a teacher's any number; init gives
    // the limit to logins made before it.
    void connectionsPerLearnerBounded() {
        // The limit is checked twice: as the number PostgreSQL has on record for each role, and by
        // opening real connections until one is refused.
        const QString db = QStringLiteral("connections");
        QVERIFY(server_.freshClass(db));
        // The role is made by a plain CREATE ROLE further down, which fails if an earlier run left
        // it on the server. Its result is not checked, as there may be nothing to drop.
        server_.psql(db, QStringLiteral("DROP ROLE IF EXISTS conn_old"));
        QVERIFY(server_.addRole(db, QStringLiteral("conn_anna"), QStringLiteral("pw")));
        QVERIFY(server_.addRole(db, QStringLiteral("conn_tina"), QStringLiteral("pw"), true));
        // PostgreSQL writes -1 for a role without a limit, which is what the teacher's login has
        // to show.
        const QString limits = QStringLiteral(
            "SELECT string_agg(rolname || '=' || rolconnlimit, ' ' ORDER BY rolname) FROM "
            "pg_roles WHERE rolname LIKE 'conn_%'");
        // no init since: the limit is add-learner's own
        QCOMPARE(server_.psql(db, limits).out.trimmed(),
                 QStringLiteral("conn_anna=%1 conn_tina=-1").arg(classroom::kLearnerConnections));
        QVERIFY(server_
                    .psql(db, QStringLiteral("CREATE ROLE conn_old LOGIN PASSWORD 'pw' IN ROLE "
                                             "kvorinta_learner"))
                    .ok());
        // conn_old was made without add-learner and so has no limit yet; init has to find it
        // through its membership in the learners' group. Its number in the next comparison can
        // come from nowhere else.
        QVERIFY(server_.admin(db, {QStringLiteral("init")}).ok());
        QCOMPARE(server_.psql(db, limits).out.trimmed(),
                 QStringLiteral("conn_anna=%1 conn_old=%1 conn_tina=-1")
                     .arg(classroom::kLearnerConnections));
        QStringList names;
        // The loop goes one past the limit on purpose, so the last attempt is the one that must be
        // refused.
        for (int i = 0; i <= classroom::kLearnerConnections; ++i) {
            const QString name = QStringLiteral("conn-%1").arg(i);
            // Qt keeps the connection under its name after `c` goes out of scope, so the
            // connections stay open and add up. With a handle that closed at the end of each
            // round, the limit would never be reached.
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            c.setConnectOptions(QStringLiteral("host='%1' dbname=%2 user=conn_anna password=pw")
                                    .arg(server_.dir(), db));
            const bool open = c.open();
            // Both directions are tested: a refusal that comes too early fails as well as one that
            // does not come.
            QCOMPARE(open, i < classroom::kLearnerConnections);
            if (!open)
                QVERIFY2(c.lastError().databaseText().contains(
                             QLatin1String("too many connections for role")),
                         qPrintable(c.lastError().databaseText()));
            names << name;
        }
        // Done only after the loop, when no `c` is left: Qt warns if a connection is removed while
        // a handle to it still exists.
        for (const QString& name : names)
            QSqlDatabase::removeDatabase(name);
    }

    // A learner's transaction left open holds a table that init needs: init
    // gives up after its lock time-out (the connection's, or else its own
    // five seconds), says whose session holds it, and changes nothing,
    // instead of queueing every learner's answers behind it.
    void initSaysWhatItWaitsFor() {
        const QString db = QStringLiteral("held");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, QStringLiteral("held_anna"), QStringLiteral("pw")));
        // A process of its own, since the session has to stay open while init runs, and
        // server_.psql() returns only when its statement has finished.
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("pw"));
        holder.setProcessEnvironment(env);
        // A plain SELECT inside a transaction locks the table until the transaction ends, and
        // pg_sleep keeps it from ending. The alias held_for_init has no effect on the query; it is
        // the mark by which Release finds this session.
        holder.start(QStringLiteral("psql"),
                     {QStringLiteral("-X"), QStringLiteral("-h"), server_.dir(),
                      QStringLiteral("-U"), QStringLiteral("held_anna"), QStringLiteral("-d"), db,
                      QStringLiteral("-c"),
                      QStringLiteral("BEGIN; SELECT count(*) FROM answers; SELECT pg_sleep(30) "
                                     "AS held_for_init")});
        QVERIFY(holder.waitForStarted());
        // held far longer than init's own time-out, and let go at the end
        struct Release {
            // A failed QVERIFY returns from the function at once, so the clean-up sits in a
            // destructor. Killing psql alone might leave the server process asleep with its lock
            // until the sleep ends. The query skips its own backend because its text contains the
            // very words it looks for.
            const ClassServer& server;
            ~Release() {
                server.psql(QStringLiteral("postgres"),
                            QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                           "pg_stat_activity WHERE query LIKE '%held_for_init%' "
                                           "AND pid <> pg_backend_pid()"));
            }
        } release{server_};
        // psql having started does not mean that the lock is taken. Without this wait init could
        // get in first, succeed, and make the test fail now and then.
        QTRY_COMPARE_WITH_TIMEOUT(
            server_
                .psql(db, QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a "
                                         "USING (pid) WHERE a.usename = 'held_anna' AND "
                                         "l.relation = 'answers'::regclass"))
                .out.trimmed(),
            QStringLiteral("1"), 5000);
        const QString before = rules(server_, db);
        // The variable reaches the server through libpq, which applies PGOPTIONS to the session it
        // opens; that is how a time-out set on the connection is tried.
        QProcessEnvironment quick;
        quick.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c lock_timeout=300ms"));
        QElapsedTimer took;
        took.start();
        const classtest::Run run = server_.admin(db, {QStringLiteral("init")}, {}, quick);
        // 4 seconds lies below init's own five, so a run that ignored the connection's 300ms and
        // used its own time-out would fail here. It is also far below the 30 seconds of the
        // holder.
        QVERIFY2(took.elapsed() < 4000, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(run.exitCode, 1);
        // Whoever runs init needs to know whose session to wait for or end, hence the login and
        // the pid, and how long it waited.
        QVERIFY2(run.err.contains(QLatin1String("held_anna")) &&
                     run.err.contains(QLatin1String("pid")) &&
                     run.err.contains(QLatin1String("300ms")),
                 qPrintable(run.err));
        // init may have begun its work before it met the lock, so this checks that none of its
        // policies or grants were left half changed.
        QCOMPARE(rules(server_, db), before);
        // no time-out given: init's own, never a wait for as long as the holder likes
        const classtest::Run own = server_.admin(db, {QStringLiteral("init")});
        QCOMPARE(own.exitCode, 1);
        QVERIFY2(own.err.contains(QLatin1String("held_anna")) &&
                     own.err.contains(QLatin1String("5s")),
                 qPrintable(own.err));
        QCOMPARE(rules(server_, db), before);
        // Ends the client only; the session on the server is ended by `release` when the function
        // returns.
        holder.kill();
        holder.waitForFinished();
    }

    // The statement sends neither a name nor a time, and both must be filled in by the server: the
    // name from the login, the time within a minute of now. The row stays in the rights database,
    // so tests that compare with rightsRows_ have to run before this one.
    void learnerRowsTakeTheirName() {
        const QString anna = QStringLiteral("rights_anna");
        const QString pass = QStringLiteral("a-pass");
        QVERIFY(server_.psql(rightsDb_, insertAnswer(3), anna, pass).ok());
        const QString row = QStringLiteral(
            "SELECT learner || ' ' || (abs(extract(epoch FROM now() - received)) < 60)::text "
            "FROM answers WHERE run = 'r' AND seq = 3 AND learner = 'rights_anna'");
        QCOMPARE(server_.psql(rightsDb_, row).out.trimmed(), QStringLiteral("rights_anna true"));
        // the same answer again: no error, no second row
        const QString before = fingerprint(server_, rightsDb_);
        // Sent as a program sends again what it is not sure has arrived. The fingerprint also
        // covers the time of receipt, so the stored row may not even be refreshed.
        const classtest::Run again = server_.psql(
            rightsDb_, insertAnswer(3) + QStringLiteral(" ON CONFLICT DO NOTHING"), anna, pass);
        QVERIFY2(again.ok(), qPrintable(again.err));
        QCOMPARE(fingerprint(server_, rightsDb_), before);
    }

    // Starts from a database without a class, as the first init has to be the one that makes it;
    // its "создан" means "created", and the "уже" of the second means "already".
    void initTwiceChangesNothing() {
        const QString db = QStringLiteral("init_twice");
        QVERIFY(server_.freshDatabase(db));
        const classtest::Run first = server_.admin(db, {QStringLiteral("init")});
        QVERIFY2(first.ok(), qPrintable(first.err));
        QVERIFY(first.out.contains(QStringLiteral("создан")));
        // The second init should meet a class in use, with a learner and an answer, because an
        // empty one would not show whether rows are kept.
        QVERIFY(server_.addRole(db, QStringLiteral("twice_anna"), QStringLiteral("pw")));
        QVERIFY(
            server_.psql(db, insertAnswer(1), QStringLiteral("twice_anna"), QStringLiteral("pw"))
                .ok());
        const QString rows = fingerprint(server_, db);
        const QString before = rules(server_, db);
        // A policy as rules() writes it: table, policy, command and role. Seeing a known one here
        // proves that the text is not empty, so the comparison after the second init means
        // something.
        QVERIFY(before.contains(QLatin1String("answers.learner_adds_own:INSERT:kvorinta_learner")));

        const classtest::Run second = server_.admin(db, {QStringLiteral("init")});
        QVERIFY2(second.ok(), qPrintable(second.err));
        QVERIFY(second.out.contains(QStringLiteral("уже")));
        QCOMPARE(rules(server_, db), before);
        QCOMPARE(fingerprint(server_, db), rows); // the rows, and the class's id and version
    }

    // init run by an older program must leave a newer class alone altogether. The dropped policy
    // shows whether it stopped at once: if it had gone on to its usual work, the policy would be
    // back.
    void newerSchemaRefused() {
        const QString db = QStringLiteral("newer");
        QVERIFY(server_.freshClass(db));
        // a newer class, and a policy gone: init must neither lower the one nor restore the other
        QVERIFY(server_
                    .psql(db, QStringLiteral("UPDATE class_meta SET version = version + 1; "
                                             "DROP POLICY teacher_reads_all ON answers"))
                    .ok());
        // The fingerprint takes in class_meta, so it covers the raised version as well as the
        // rows.
        const QString rows = fingerprint(server_, db);
        const QString before = rules(server_, db);
        const classtest::Run run = server_.admin(db, {QStringLiteral("init")});
        QCOMPARE(run.exitCode, 1);
        // "новее" is "newer". The program says it in Russian by default, while the schema file run
        // by hand below says it in English.
        QVERIFY2(run.err.contains(QStringLiteral("новее")), qPrintable(run.err));
        QCOMPARE(rules(server_, db), before);
        QCOMPARE(fingerprint(server_, db), rows);
        QCOMPARE(server_.psql(db, QStringLiteral("SELECT version FROM class_meta")).out.trimmed(),
                 QString::number(classroom::kSchemaVersion + 1));
        // the file refuses by itself too, run by hand through psql
        const classtest::Run byHand =
            server_.psql(db, QStringLiteral("\\i ") + QStringLiteral(CLASS_SCHEMA_SQL));
        QVERIFY(!byHand.ok());
        QVERIFY2(byHand.err.contains(QLatin1String("newer")), qPrintable(byHand.err));
        QCOMPARE(rules(server_, db), before);
    }

    void incompleteSchemaMended() {
        const QString db = QStringLiteral("older");
        QVERIFY(server_.freshClass(db));
        // Taken from the class while it is whole, as the state that init has to restore. Adding a
        // learner afterwards does not change it, because rules() lists grants only for the roles
        // whose names begin with kvorinta_.
        const QString complete = rules(server_, db);
        QVERIFY(server_.addRole(db, QStringLiteral("older_anna"), QStringLiteral("pw")));
        QVERIFY(
            server_.psql(db, insertAnswer(1), QStringLiteral("older_anna"), QStringLiteral("pw"))
                .ok());
        // A count and not a fingerprint: the version is set to 0 below and raised by init, so the
        // fingerprint would differ even with the rows untouched.
        const QString rows = server_.psql(db, QStringLiteral("SELECT count(*) FROM answers")).out;
        // what an older schema lacked: a policy, a grant, the version
        QVERIFY(server_
                    .psql(db, QStringLiteral("DROP POLICY learner_reads_own ON tests; REVOKE "
                                             "INSERT ON tests FROM kvorinta_learner; "
                                             "UPDATE class_meta SET version = 0"))
                    .ok());
        // Makes sure that the damage is visible in the text; if it were not, the comparison after
        // init would pass without anything being mended.
        QVERIFY(rules(server_, db) != complete);
        const classtest::Run run = server_.admin(db, {QStringLiteral("init")});
        QVERIFY2(run.ok(), qPrintable(run.err));
        QCOMPARE(rules(server_, db), complete);
        QCOMPARE(server_.psql(db, QStringLiteral("SELECT version FROM class_meta")).out.trimmed(),
                 QString::number(classroom::kSchemaVersion));
        QCOMPARE(server_.psql(db, QStringLiteral("SELECT count(*) FROM answers")).out, rows);
    }

    // A class of version 1 with its learners' rows becomes the current
    // version in place: the rows stay (unchecked by the new ranges), the
    // totals are made from them and keep up with what comes after, and
    // rows written as version 1 programs wrote them are still taken.
    void upgradesVersion1InPlace() {
        // Goes through the life of an old class: made from the version 1 schema, filled by a
        // learner, upgraded by init, written to again, and finally mended after a deletion by
        // hand.
        const QString db = QStringLiteral("upgrade");
        const QString anna = QStringLiteral("upgrade_anna");
        const QString pw = QStringLiteral("pw");
        QVERIFY(server_.freshDatabase(db));
        const classtest::Run v1 =
            server_.psql(db, QStringLiteral("\\i ") + QStringLiteral(CLASS_SCHEMA_V1_SQL));
        QVERIFY2(v1.ok(), qPrintable(v1.err));
        QCOMPARE(server_.psql(db, QStringLiteral("SELECT version FROM class_meta")).out.trimmed(),
                 QStringLiteral("1"));
        QVERIFY(server_.addRole(db, anna, pw));
        for (int seq : {1, 2, 3})
            QVERIFY(server_.psql(db, insertAnswer(seq), anna, pw).ok());
        // a test as version 1 named it, by its start alone
        QVERIFY(server_
                    .psql(db,
                          QStringLiteral("INSERT INTO tests (started_ms, ended_ms, name, "
                                         "questions, minutes, right_answers, wrong_answers, "
                                         "interrupted) VALUES (1000, 61000, 'Зачет', 10, 0, 7, 3, "
                                         "false)"),
                          anna, pw)
                    .ok());
        // version 1's columns: the upgrade adds some, empty on the rows there
        const QString rowsOnly = QStringLiteral(
            "SELECT md5((SELECT string_agg(concat_ws(',', id, learner, received, time_ms, run, "
            "seq, "
            "mode, question, offered, right_slot, checked_slot, finding, chosen, verdict, seconds, "
            "first, after_explanation, test_started_ms, level, seed), '|' ORDER BY id) FROM "
            "answers) || (SELECT string_agg(concat_ws(',', id, learner, received, started_ms, "
            "ended_ms, name, questions, minutes, right_answers, wrong_answers, interrupted), '|' "
            "ORDER BY id) FROM tests) || (SELECT class_id::text FROM class_meta))");
        // The query names version 1's columns one by one, since whole rows as text would grow with
        // the columns the upgrade adds. The version is left out because it has to change, and the
        // class's id is kept in because it must not.
        const QString rows = server_.psql(db, rowsOnly).out;

        const classtest::Run run = server_.admin(db, {QStringLiteral("init")});
        QVERIFY2(run.ok(), qPrintable(run.err));
        // The message is "from version 1 to" the current one, so init has to have read the old
        // version and not simply made a class anew.
        QVERIFY2(
            run.out.contains(QStringLiteral("с версии 1 до %1").arg(classroom::kSchemaVersion)),
            qPrintable(run.out));
        QCOMPARE(server_
                     .psql(db, QStringLiteral("SELECT version || ' ' || compatible FROM "
                                              "class_meta"))
                     .out.trimmed(),
                 QStringLiteral("%1 %2")
                     .arg(classroom::kSchemaVersion)
                     .arg(classroom::kSchemaCompatible));
        QCOMPARE(server_.psql(db, rowsOnly).out, rows);
        // Compares the totals with the rows they are made from; 0 means that they agree. The count
        // of 3 below is needed as well, to show that the old answers were really counted.
        QCOMPARE(classtest::totalsMismatches(server_, db), 0);
        QCOMPARE(
            server_.psql(db, QStringLiteral("SELECT answers FROM learner_totals")).out.trimmed(),
            QStringLiteral("3"));

        // a version 1 program's answer: taken, and counted
        QVERIFY(server_.psql(db, insertAnswer(4), anna, pw).ok());
        // The answer just added has to be in the totals without another init, so after the upgrade
        // they are kept up with each insert.
        QCOMPARE(classtest::totalsMismatches(server_, db), 0);
        QCOMPARE(
            server_.psql(db, QStringLiteral("SELECT answers FROM learner_totals")).out.trimmed(),
            QStringLiteral("4"));

        // rows the owner deleted by hand: init makes the totals again
        QVERIFY(server_.psql(db, QStringLiteral("DELETE FROM answers WHERE seq = 1")).ok());
        // The totals do not follow a deletion by hand, and the test relies on that: if they did,
        // the init below would have nothing to mend.
        QVERIFY(classtest::totalsMismatches(server_, db) > 0);
        const classtest::Run again = server_.admin(db, {QStringLiteral("init")});
        QVERIFY2(again.ok(), qPrintable(again.err));
        QCOMPARE(classtest::totalsMismatches(server_, db), 0);
    }

    void addedRoleLogsInWithThePrintedPassword() {
        const QString db = rightsDb_;
        // The role would outlast the database from an earlier run, and add-learner refuses a name
        // that is already in use.
        server_.psql(db, QStringLiteral("DROP ROLE IF EXISTS srv_vera"));
        const classtest::Run run =
            server_.admin(db, {QStringLiteral("add-learner"), QStringLiteral("srv_vera")});
        QVERIFY2(run.ok(), qPrintable(run.err));
        // Nothing but the password goes to the standard output, so it can be piped or copied as it
        // is. The remark that it is shown "один раз", once, goes to the error output.
        const QString password = run.out.trimmed();
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{20}$")).match(password).hasMatch(),
                 qPrintable(run.out));
        QVERIFY(run.err.contains(QStringLiteral("один раз")));
        const classtest::Run login = server_.psql(db, QStringLiteral("SELECT current_user"),
                                                  QStringLiteral("srv_vera"), password);
        QVERIFY2(login.ok(), qPrintable(login.err));
        QCOMPARE(login.out.trimmed(), QStringLiteral("srv_vera"));
        // only a verifier reached the server
        QVERIFY(server_
                    .psql(db, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = "
                                             "'srv_vera'"))
                    .out.startsWith(QLatin1String("SCRAM-SHA-256$4096:")));
        // The list shows the role as "ученик", a learner, and the login as "открыт", open.
        QVERIFY(server_.admin(db, {QStringLiteral("list")})
                    .out.contains(QRegularExpression(QStringLiteral("srv_vera +ученик +открыт"))));
        // The name is taken although the other command is used: a learner cannot be turned into a
        // teacher by adding them again. "уже есть" means "already exists".
        const classtest::Run twice =
            server_.admin(db, {QStringLiteral("add-teacher"), QStringLiteral("srv_vera")});
        QCOMPARE(twice.exitCode, 1);
        QVERIFY(twice.err.contains(QStringLiteral("уже есть")));
    }

    // A password that SASLprep changes (a decomposed Ё, a no-break space)
    // reaches the server only as a verifier, for a new login and for one let
    // in again alike: the server's log of every statement never holds it,
    // nor does anything printed, and the login works with the password as
    // typed in its composed form.
    void passwordNeverInTheClear() {
        const QString db = rightsDb_;
        const QString role = QStringLiteral("srv_yolka");
        server_.psql(db, QStringLiteral("DROP ROLE IF EXISTS srv_yolka"));
        // The Ё is written as Е with a combining diaeresis, and the space is a no-break one.
        // SASLprep composes the letter and turns the space into an ordinary one, giving the text
        // of `composed`. With a plain ASCII password the two would be the same and the case would
        // not be tested.
        const QString typed = QStringLiteral("\u0415\u0308лка\u00A0секрет-7");
        const QString composed = QStringLiteral("Ёлка секрет-7");
        QFile log(server_.dir() + QStringLiteral("/server.log"));
        // The log is shared with every test before this one, so its size is remembered and only
        // what is written from here on is read.
        const qint64 logBefore = log.size();
        QProcessEnvironment logged;
        // Has the server log each statement of these sessions in full, so a password sent inside a
        // statement would be found in the file.
        logged.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c log_statement=all"));
        const classtest::Run run = server_.admin(
            db, {QStringLiteral("add-learner"), role, QStringLiteral("--password-stdin")},
            typed.toUtf8() + '\n', logged);
        QVERIFY2(run.ok(), qPrintable(run.err));
        // a second time fails, and says so without the password
        const classtest::Run again = server_.admin(
            db, {QStringLiteral("add-teacher"), role, QStringLiteral("--password-stdin")},
            typed.toUtf8() + '\n', logged);
        QCOMPARE(again.exitCode, 1);
        // taken away and let in again: the same password, by another statement
        QVERIFY(server_.admin(db, {QStringLiteral("remove"), role}).ok());
        // Marks where the second half begins. Without it the verifier logged for the first
        // add-learner would satisfy the check meant for letting the learner in again.
        const qint64 logBack = log.size();
        const classtest::Run back = server_.admin(
            db, {QStringLiteral("add-learner"), role, QStringLiteral("--password-stdin")},
            typed.toUtf8() + '\n', logged);
        QVERIFY2(back.ok(), qPrintable(back.err));
        QVERIFY(log.open(QIODevice::ReadOnly));
        log.seek(logBefore);
        // Kept as bytes because the two sizes count bytes. A Cyrillic letter takes two of them in
        // UTF-8, so the same offset in a QString would point to another place.
        const QByteArray bytes = log.readAll();
        const QString written = QString::fromUtf8(bytes);
        // the verifier reached the server both times
        for (const QString& part : {written, QString::fromUtf8(bytes.mid(logBack - logBefore))})
            QVERIFY2(part.contains(QLatin1String("SCRAM-SHA-256$4096:")),
                     qPrintable(part.right(2000)));
        // The last part is the same in both forms and holds no space or Ё, so it is found even if
        // the password was changed only in part on its way.
        for (const QString& secret : {typed, composed, QStringLiteral("секрет-7")}) {
            QVERIFY2(!written.contains(secret), qPrintable(written.right(2000)));
            for (const classtest::Run& r : {run, again, back})
                QVERIFY(!r.out.contains(secret) && !r.err.contains(secret));
        }
        const classtest::Run login =
            server_.psql(db, QStringLiteral("SELECT current_user"), role, composed);
        QVERIFY2(login.ok(), qPrintable(login.err));
        QCOMPARE(login.out.trimmed(), role);
        QVERIFY(server_.psql(db, QStringLiteral("DROP ROLE srv_yolka")).ok());
    }

    // To remove a learner closes the login and keeps the role, as the stored answers belong to its
    // name. The test follows one learner out of the class and back in.
    void removeKeepsTheAnswers() {
        const QString db = QStringLiteral("removal");
        QVERIFY(server_.freshClass(db));
        const QString olga = QStringLiteral("srv_olga");
        QVERIFY(server_.addRole(db, olga, QStringLiteral("first")));
        QVERIFY(server_.psql(db, insertAnswer(1), olga, QStringLiteral("first")).ok());

        const classtest::Run removed = server_.admin(db, {QStringLiteral("remove"), olga});
        QVERIFY2(removed.ok(), qPrintable(removed.err));
        const classtest::Run refused =
            server_.psql(db, QStringLiteral("SELECT 1"), olga, QStringLiteral("first"));
        QVERIFY(!refused.ok());
        // These words come when the role exists and may not sign in. A role that was dropped or a
        // password that was changed would be refused in other words.
        QVERIFY2(refused.err.contains(QLatin1String("not permitted to log in")),
                 qPrintable(refused.err));
        QCOMPARE(server_
                     .psql(db, QStringLiteral("SELECT count(*) FROM answers WHERE learner = "
                                              "'srv_olga'"))
                     .out.trimmed(),
                 QStringLiteral("1"));
        // The list still shows her as a learner, with the login "закрыт", closed, and her one
        // answer counted.
        QVERIFY(
            server_.admin(db, {QStringLiteral("list")})
                .out.contains(QRegularExpression(QStringLiteral("srv_olga +ученик +закрыт +1"))));

        // back in the class with a new password, the old answers still hers
        const classtest::Run back = server_.admin(
            db, {QStringLiteral("add-learner"), olga, QStringLiteral("--password-stdin")},
            "second\n");
        QVERIFY2(back.ok(), qPrintable(back.err));
        QVERIFY(back.out.isEmpty()); // a password given is never printed
        // Asked with her own login, so the row is visible only if it still carries her name and
        // the policies apply to her again.
        QCOMPARE(server_
                     .psql(db, QStringLiteral("SELECT count(*) FROM answers"), olga,
                           QStringLiteral("second"))
                     .out.trimmed(),
                 QStringLiteral("1"));

        // The superuser is no member of the class, and remove must not close such a login. The
        // next query proves that it still works; had it been closed, the later tests would have no
        // way in.
        const classtest::Run notOurs =
            server_.admin(db, {QStringLiteral("remove"), ClassServer::superuser()});
        QCOMPARE(notOurs.exitCode, 1);
        QVERIFY(server_.psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok());
    }

    void namesTakenAsGiven_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Cyrillic with quotes") << QStringLiteral("Анна \"К\"");
        QTest::newRow("SQL in the name") << QStringLiteral("x\"; DROP TABLE answers; --");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        QTest::newRow("upper case and a space") << QStringLiteral("Boris Petrov");
    }
    // The name passes through the command line, an SQL statement and a login, and must come out of
    // all three unchanged. The password has both kinds of quotes, to test the same for its own
    // path.
    void namesTakenAsGiven() {
        QFETCH(QString, name);
        // A name inside double quotes is taken literally by PostgreSQL once each quote in it is
        // doubled: Анна "К" becomes "Анна ""К""". The name is copied first because replace()
        // changes the string it is called on.
        const QString drop =
            QStringLiteral("DROP ROLE IF EXISTS %1")
                .arg(QLatin1Char('"') +
                     QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                     QLatin1Char('"'));
        QVERIFY(server_.psql(rightsDb_, drop).ok());
        const classtest::Run run = server_.admin(
            rightsDb_, {QStringLiteral("add-learner"), name, QStringLiteral("--password-stdin")},
            "it's a \"pass\"\n");
        QVERIFY2(run.ok(), qPrintable(run.err));
        const classtest::Run login = server_.psql(rightsDb_, QStringLiteral("SELECT current_user"),
                                                  name, QStringLiteral("it's a \"pass\""));
        QVERIFY2(login.ok(), qPrintable(login.err));
        // An unquoted name would be folded to lower case by PostgreSQL, so "Boris Petrov" also
        // checks that it was quoted throughout.
        QCOMPARE(login.out.trimmed(), name);
        // If the name with DROP TABLE in it had been run as SQL, the table would be gone and this
        // would fail.
        QVERIFY(server_.psql(rightsDb_, QStringLiteral("SELECT count(*) FROM answers")).ok());
        // Also leaves the shared server without these roles, whose names hold quotes and spaces.
        QVERIFY(server_.psql(rightsDb_, drop).ok());
    }

    // --lang en makes every printed word English; only the names, which are
    // the data's, may be Cyrillic. Russian stays the default, word for word.
    void speaksTheChosenLanguage_data() {
        // The headings are matched with ^ and $ as a whole line, so an extra or a missing column
        // is noticed as well as a wrong word. The rows use both spellings, --lang ru and
        // --lang=en.
        QTest::addColumn<QStringList>("lang");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("listed");
        QTest::newRow("default") << QStringList{} << QStringLiteral("Ученик srv_lang добавлен.")
                                 << QStringLiteral("^имя +роль +вход +ответов +зачетов$");
        QTest::newRow("ru") << QStringList{QStringLiteral("--lang"), QStringLiteral("ru")}
                            << QStringLiteral("Ученик srv_lang добавлен.")
                            << QStringLiteral("^имя +роль +вход +ответов +зачетов$");
        QTest::newRow("en") << QStringList{QStringLiteral("--lang=en")}
                            << QStringLiteral("Learner srv_lang added.")
                            << QStringLiteral("^name +role +sign-in +answers +tests$");
    }
    void speaksTheChosenLanguage() {
        QFETCH(QStringList, lang);
        QFETCH(QString, added);
        QFETCH(QString, listed);
        // Holds for "--lang=en" and would hold for "--lang en" too, as the words are joined and
        // only the end is looked at.
        const bool english = lang.join(QLatin1Char(' ')).endsWith(QLatin1String("en"));
        server_.psql(rightsDb_, QStringLiteral("DROP ROLE IF EXISTS srv_lang"));
        const classtest::Run add = server_.admin(
            rightsDb_,
            lang + QStringList{QStringLiteral("add-learner"), QStringLiteral("srv_lang"),
                               QStringLiteral("--password-stdin")},
            "pw\n");
        QVERIFY2(add.ok(), qPrintable(add.err));
        // The confirmation is the whole of the error output, and the standard output is left for a
        // password.
        QCOMPARE(add.err.trimmed(), added);
        const classtest::Run list =
            server_.admin(rightsDb_, lang + QStringList{QStringLiteral("list")});
        QVERIFY2(list.ok(), qPrintable(list.err));
        QVERIFY2(list.out.contains(QRegularExpression(listed, QRegularExpression::MultilineOption)),
                 qPrintable(list.out));
        const classtest::Run removed = server_.admin(
            rightsDb_, lang + QStringList{QStringLiteral("remove"), QStringLiteral("srv_lang")});
        QVERIFY2(removed.ok(), qPrintable(removed.err));
        const classtest::Run help =
            server_.admin(rightsDb_, lang + QStringList{QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains(english ? QStringLiteral("add-learner NAME")
                                          : QStringLiteral("add-learner ИМЯ")));
        const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        // add.err is not in this text, as it has already been compared word for word.
        QString printed = list.out + removed.out + help.out;
        // The list prints the names of roles, which may be Cyrillic in either language. They are
        // taken out first, so that what is left is the program's own words.
        for (const QString& name :
             server_.psql(rightsDb_, QStringLiteral("SELECT rolname FROM pg_roles"))
                 .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            printed.remove(name);
        // Tests both ways at once: the English output may hold no Cyrillic letter, and the Russian
        // one must hold some.
        QCOMPARE(printed.contains(cyrillic), !english);
    }

    // Any other language is a command line it does not understand: nothing
    // reaches the server and only the usage line is printed.
    void unknownLanguageRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("xx") << QStringList{QStringLiteral("--lang"), QStringLiteral("xx"),
                                           QStringLiteral("list")};
        QTest::newRow("xx with =")
            << QStringList{QStringLiteral("--lang=xx"), QStringLiteral("list")};
        QTest::newRow("no value") << QStringList{QStringLiteral("list"), QStringLiteral("--lang")};
    }
    // Exit code 2 is for a command line that was not understood, and the other refusals in these
    // tests end with 1, so scripts can tell the two apart.
    void unknownLanguageRefused() {
        QFETCH(QStringList, args);
        const classtest::Run run = server_.admin(rightsDb_, args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(QLatin1String("usage: kvorinta-class ")), qPrintable(run.err));
    }

    void connectsByService() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pg_service.conf"));
        QFile services(file);
        QVERIFY(services.open(QIODevice::WriteOnly));
        services.write(QStringLiteral("[rights-class]\nhost=%1\ndbname=%2\n")
                           .arg(server_.dir(), rightsDb_)
                           .toUtf8());
        // Closing writes out what is still buffered; the program is another process and would
        // otherwise read an empty or partial file.
        services.close();
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("PGSERVICEFILE"), file);
        // the service names the database; the variables alone name one that is not there
        const classtest::Run run = server_.admin(
            QStringLiteral("no_such_db"),
            {QStringLiteral("--service"), QStringLiteral("rights-class"), QStringLiteral("list")},
            {}, extra);
        QVERIFY2(run.ok(), qPrintable(run.err));
        QVERIFY(run.out.contains(QLatin1String("rights_anna")));
        // The same file without --service. It has to fail, which shows that the run above reached
        // the class through the service and not by some default.
        const classtest::Run without =
            server_.admin(QStringLiteral("no_such_db"), {QStringLiteral("list")}, {}, extra);
        QCOMPARE(without.exitCode, 1);
        QVERIFY(without.err.contains(QLatin1String("no_such_db")));
    }

    // PostgreSQL cuts identifiers longer than 63 bytes, so an overlong name would make a login
    // other than the one asked for. The limit is in bytes: these 32 Cyrillic letters are already
    // too many. Names beginning with pg_ are reserved by the server, and the name of a group would
    // collide with the group itself.
    void badNamesRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("PostgreSQL's own prefix") << QStringLiteral("pg_anna");
        QTest::newRow("a group's name") << QStringLiteral("kvorinta_teacher");
        QTest::newRow("longer than 63 bytes") << QString(32, QChar(0x0416)); // 64 bytes
        QTest::newRow("a control character") << QStringLiteral("an\tna");
    }
    void badNamesRefused() {
        QFETCH(QString, name);
        const classtest::Run run = server_.admin(
            rightsDb_, {QStringLiteral("add-learner"), name, QStringLiteral("--password-stdin")},
            "pw\n");
        // The name is refused with 1 and "не подходит", "does not suit": the command line itself
        // was well formed.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("не подходит")));
    }

    // A line with nothing on it is an empty password. Exit code 1 alone would not tell whether a
    // login was made before the refusal, so the roles are looked at as well.
    void emptyPasswordRefused() {
        const classtest::Run run =
            server_.admin(rightsDb_,
                          {QStringLiteral("add-learner"), QStringLiteral("srv_empty"),
                           QStringLiteral("--password-stdin")},
                          "\n");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(
            server_
                .psql(rightsDb_,
                      QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'srv_empty'"))
                .out.trimmed(),
            QStringLiteral("0"));
    }
};

// The guiless main makes a QCoreApplication, so the test runs without a display. The class with
// Q_OBJECT is declared in a .cpp file, which is why the generated .moc has to be included after
// it.
QTEST_GUILESS_MAIN(TestClassServer)
#include "test_class_server.moc"
