// The topics of drills as shipped: the groups of findings and the skills
// read from the patterns.
#include "content/chart_sources.h"
#include "content/topics.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

const chart::Topic& topic(const char* key) {
    return *content::topicOfKey(QString::fromLatin1(key));
}

bool holds(const chart::Topic& t, int line) {
    return std::binary_search(t.findings.begin(), t.findings.end(), line);
}

} // namespace

class TestTopics : public QObject {
    Q_OBJECT
  private slots:
    // Every finding in exactly one group, every group of 3 findings or more,
    // "all" every finding; keys unique.
    void groupsCoverTheFindingsOnceEach() {
        const auto& findings = content::patterns().findings;
        std::map<int, int> groupsOf;
        std::set<QString> keys;
        QCOMPARE(content::topics().front().key, QStringLiteral("all"));
        QCOMPARE(content::topics().front().findings.size(), findings.size());
        for (const chart::Topic& t : content::topics()) {
            QVERIFY2(keys.insert(t.key).second, qPrintable(t.key));
            QVERIFY(std::is_sorted(t.findings.begin(), t.findings.end()));
            if (t.kind != chart::TopicKind::Group)
                continue;
            QVERIFY2(t.findings.size() >= 3, qPrintable(t.key));
            for (int line : t.findings)
                ++groupsOf[line];
        }
        QCOMPARE(groupsOf.size(), findings.size());
        for (const auto& [line, groups] : groupsOf)
            QCOMPARE(groups, 1);
    }

    // A finding's own words settle its group where they name an organ system.
    void wordsThatSettleTheGroup_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("group");
        QTest::newRow("thyroid") << "щитовидн"
                                 << "endocrine";
        QTest::newRow("diabetes") << "диабет"
                                  << "endocrine";
        QTest::newRow("spine") << "позвоночник"
                               << "locomotor";
        QTest::newRow("joints") << "сустав|периартрит"
                                << "locomotor";
        QTest::newRow("bronchi and lungs") << "бронх|пневмон"
                                           << "breathing";
        QTest::newRow("skin") << "псориаз|экзем|дерматит"
                              << "skin";
        QTest::newRow("bile ducts and liver") << "желчевыводящ|холецист|гепатоз"
                                              << "liver";
        QTest::newRow("kidneys and bladder") << "пиелонефрит|^цистит|мочекамен"
                                             << "kidneys";
        QTest::newRow("heart") << "стенокард|сердечного ритма"
                               << "heart";
        QTest::newRow("head and nerves") << "мигрен|невралги|неврастени"
                                         << "nerves";
        QTest::newRow("pelvic organs") << "матк|менструальн|простат"
                                       << "reproductive";
        QTest::newRow("bowel and stomach") << "кишечник|гастрит|колит"
                                           << "digestion";
    }
    void wordsThatSettleTheGroup() {
        QFETCH(QString, words);
        QFETCH(QString, group);
        const QRegularExpression re(words, QRegularExpression::CaseInsensitiveOption);
        int seen = 0;
        for (const chart::FindingPattern& f : content::patterns().findings)
            if (re.match(f.text).hasMatch()) {
                ++seen;
                QVERIFY2(f.group == group, qPrintable(f.text + QStringLiteral(": ") + f.group));
                QVERIFY(holds(*content::topicOfKey(group), f.line));
            }
        QVERIFY(seen > 0);
    }

    // The skills follow the patterns: a split on every chart, a strong
    // course, the general states and the keys of six rows or more.
    void skillsAreReadFromThePatterns() {
        for (const chart::FindingPattern& f : content::patterns().findings) {
            QCOMPARE(holds(topic("splits"), f.line), f.split == chart::SplitRule::Must);
            bool strongKey = false;
            for (int k : f.key)
                strongKey = strongKey || std::abs(k) == 2;
            QCOMPARE(holds(topic("strong"), f.line), strongKey);
            // a key at В2/Н2 shows on every chart: the course says so
            QCOMPARE(f.course == chart::Course::Strong, strongKey);
            QCOMPARE(holds(topic("states"), f.line),
                     chart::generalDirection(f) != 0 || chart::keyRows(f) >= 6);
        }
        QVERIFY(holds(topic("states"), 53));                    // general over-excitation
        QVERIFY(holds(topic("states"), 57));                    // exhaustion
        QVERIFY(holds(topic("splits"), 58));                    // a shoulder on the right
        QVERIFY(holds(topic("strong"), 2));                     // acute bronchitis
        for (int line : {6, 10, 13, 44, 69, 92, 109, 146, 148}) // ++ keys of no acute words
            QVERIFY2(holds(topic("strong"), line), qPrintable(QString::number(line)));
        for (const char* skill : {"splits", "strong", "states"})
            QCOMPARE(topic(skill).kind, chart::TopicKind::Skill);
    }

    // Names a learner cannot confuse, written one way: each starts with a
    // capital letter, and no two share their first word.
    void namesAreDistinctAndWrittenOneWay() {
        std::set<QString> firstWords;
        for (const chart::Topic& t : content::topics()) {
            QVERIFY2(t.name.front().isUpper(), qPrintable(t.name));
            const QString first = t.name.section(QLatin1Char(' '), 0, 0).toLower();
            QVERIFY2(firstWords.insert(first.left(5)).second, qPrintable(t.name));
        }
    }

    void aTopicsQuestionsAreTheChartsOfItsFindings() {
        const chart::Topic& t = topic("endocrine");
        const std::vector<int> questions = content::questionsOf(t);
        QCOMPARE(questions, (std::vector<int>{10, 11, 12, 87, 88, 152, 153, 154, 155, 156, 157, 158,
                                              159, 164}));
        QCOMPARE(content::questionsOf(topic("all")).size(), std::size_t(175));
        QVERIFY(!content::topicOfKey(QStringLiteral("teeth")));
    }
};

QTEST_GUILESS_MAIN(TestTopics)
#include "test_topics.moc"
