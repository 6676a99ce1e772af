/*
 * Checks the shipped findings text at two levels: the raw bytes (line ends, encoding) and the 176
 * lines parsed from them. Qt Test runs initTestCase once before the other slots, and it fills both
 * members, which the tests then only read. Texts stay in windows-1251 and are turned into QString
 * only to compare them with Russian literals or split them into words. The run table is the
 * reference for which neighbouring charts must carry the same bytes.
 */
#include "content/content.h"
#include "quiz/findings.h"

#include <QStringDecoder>
#include <QTest>

#include <set>

namespace {

// The runs of charts that share a finding, by first and last line.
const std::vector<std::pair<int, int>> kRuns = {
    {0, 0},     {1, 1},     {2, 2},     {3, 5},     {6, 7},     {8, 9},     {10, 11},   {12, 12},
    {13, 17},   {18, 21},   {22, 27},   {28, 43},   {44, 44},   {45, 45},   {46, 46},   {47, 48},
    {49, 50},   {51, 51},   {52, 52},   {53, 56},   {57, 57},   {58, 59},   {60, 61},   {62, 62},
    {63, 64},   {65, 66},   {67, 68},   {69, 70},   {71, 72},   {73, 84},   {85, 86},   {87, 88},
    {89, 91},   {92, 92},   {93, 93},   {94, 95},   {96, 101},  {102, 108}, {109, 109}, {110, 110},
    {111, 112}, {113, 113}, {114, 117}, {118, 121}, {122, 129}, {130, 131}, {132, 132}, {133, 134},
    {135, 135}, {136, 137}, {138, 139}, {140, 143}, {144, 145}, {146, 147}, {148, 149}, {150, 151},
    {152, 159}, {160, 163}, {164, 164}, {165, 175}};

QString unicode(const std::string& cp1251) {
    QStringDecoder decode("windows-1251");
    return decode(QByteArray::fromStdString(cp1251));
}

QStringList words(const std::string& cp1251) {
    return unicode(cp1251).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TestFindingsText : public QObject {
    Q_OBJECT

    QByteArray bytes_;
    quiz::Findings findings_;

  private slots:
    void initTestCase() {
        bytes_ = content::findingsText();
        // The view points into the buffer of bytes_, so bytes_ is filled first and must not change
        // while the view is in use.
        findings_ = quiz::Findings::parse(std::string_view(bytes_.constData(), bytes_.size()));
    }

    void everyLineEndsInCrLf() {
        QVERIFY(bytes_.endsWith("\r\n"));
        // Three equal counts mean that no CR or LF stands alone: a stray '\n' would make the last
        // count 177.
        QCOMPARE(bytes_.count("\r\n"), qsizetype(176));
        QCOMPARE(bytes_.count('\r'), qsizetype(176));
        QCOMPARE(bytes_.count('\n'), qsizetype(176));
    }

    // The CRLF that closes the last line must not yield an empty 177th finding.
    void hasLinesNotOneMore() { QCOMPARE(findings_.size(), std::size_t(176)); }

    void isWindows1251() {
        const QString text = unicode(bytes_.toStdString());
        // Not enough alone: windows-1251 gives nearly every byte a character, so UTF-8 text would
        // decode to wrong letters without a replacement character. The two checks below catch
        // that.
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        QVERIFY(text.contains(QStringLiteral("Тенденция к лямблиозу")));
        QVERIFY(!bytes_.contains("\xd0\xa2")); // no UTF-8 "Т"
    }

    // the program's own decoding reads every byte as Qt's decoder does
    void decodesAsQtDoes() {
        std::string all;
        for (int b = 0; b < 256; ++b) {
            // Length and value are given because byte 0 would end a C string; here it is tested
            // like the others.
            const std::string one(1, char(b));
            QCOMPARE(content::fromWindows1251(one), unicode(one));
            all += one;
        }
        QCOMPARE(content::fromWindows1251(all), unicode(all));
        QCOMPARE(content::fromWindows1251(bytes_.toStdString()), unicode(bytes_.toStdString()));
        QCOMPARE(content::fromWindows1251(std::string()), QString());
    }

    void runsShareTextsAndDifferFromEachOther() {
        std::set<std::string> texts;
        for (std::size_t r = 0; r < kRuns.size(); ++r) {
            const auto [first, last] = kRuns[r];
            for (int k = first; k <= last; ++k)
                QCOMPARE(findings_[k], findings_[first]);
            if (r > 0 && r + 1 < kRuns.size()) // line 0 and the last run are the one exception
                QVERIFY2(!texts.count(findings_[first]), qPrintable(QString::number(first)));
            texts.insert(findings_[first]);
        }
        QCOMPARE(texts.size(), std::size_t(59));
        QCOMPARE(findings_[0], findings_[165]);
        QCOMPARE(unicode(findings_[175]), QStringLiteral("Тенденция к лямблиозу"));
    }

    void namedLines() {
        QCOMPARE(unicode(findings_[45]),
                 QStringLiteral("Снижение моторики кишечника. Склонность к запорам"));
        for (int k = 28; k <= 43; ++k)
            QCOMPARE(unicode(findings_[k]), QStringLiteral("Склонность к проявлению псориаза "));
        QVERIFY(findings_[28] != findings_[28].substr(0, findings_[28].size() - 1));
    }

    void trailingSpaces() {
        std::vector<int> spaced;
        for (int k = 0; k < 176; ++k)
            if (!findings_[k].empty() && findings_[k].back() == ' ')
                spaced.push_back(k);
        QCOMPARE(spaced.size(), std::size_t(19));
        // the psoriasis run and one whole run of three lines
        std::vector<int> expected;
        for (int k = 28; k <= 43; ++k)
            expected.push_back(k);
        const int rest = spaced[16];
        QVERIFY(std::any_of(kRuns.begin(), kRuns.end(), [&](auto run) {
            return run.first == rest && run.second - run.first == 2;
        }));
        for (int k = rest; k < rest + 3; ++k)
            expected.push_back(k);
        QCOMPARE(spaced, expected);
    }

    // The numbers are lines, not indexes into kRuns: 11 ends the run {10, 11} and 12 is a run of
    // its own.
    void runs10And12DifferInOneWord() {
        const QStringList a = words(findings_[11]);
        const QStringList b = words(findings_[12]);
        // Stops the test on unequal lengths, which keeps b[i] below in range.
        QCOMPARE(a.size(), b.size());
        int differ = 0;
        for (qsizetype i = 0; i < a.size(); ++i)
            differ += a[i] != b[i];
        QCOMPARE(differ, 1);
        QVERIFY(findings_[11] != findings_[12]);
    }

    void linesAreShortAndNotEmpty() {
        for (int k = 0; k < 176; ++k) {
            QVERIFY(!findings_[k].empty());
            // The limit is in bytes, which in windows-1251 are also characters.
            QVERIFY2(findings_[k].size() <= 191, qPrintable(QString::number(k)));
        }
    }
};

QTEST_GUILESS_MAIN(TestFindingsText)
#include "test_findings_text.moc"
