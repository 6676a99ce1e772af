// The content's English: every finding as the engine hands it, every topic
// and every finding named in a list follow the language shown, Russian
// unchanged; and the sources refuse a finding, a reason or a group without
// its English.
#include "chart/findings_source.h"
#include "chart/pattern.h"
#include "chart/source_error.h"
#include "chart/topics.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "content/facts.h"
#include "content/topics.h"
#include "language/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <set>

using language::Language;

namespace {

// Shows English; true when the program's own translation is in place (Qt's
// own English, which apply() also asks for, does not matter here).
bool showEnglish() {
    language::apply(language::Language::English);
    // Without a translation translate() hands back its Russian source text, so this comparison
    // fails when the program's English is not loaded. What apply() returns is not looked at.
    return QCoreApplication::translate("ChartRows", "Легкие") == QLatin1String("Lung");
}

// The findings text's lines, as the engine hands them to the window.
std::vector<std::string> engineLines() {
    // The text is split at line feeds, so each line still ends in a carriage return, which
    // chopped(1) removes. The piece after the last line feed is empty and is skipped; without that
    // there would be one line too many.
    std::vector<std::string> out;
    for (const QByteArray& line : content::findingsText().split('\n'))
        if (!line.isEmpty())
            out.push_back(line.chopped(1).toStdString()); // without its CR
    return out;
}

// A file that cannot be opened gives an empty string.
QString source(const char* name) {
    QFile file(QStringLiteral(CONTENT_SOURCE_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The line of a source that starts with `start`, changed by `change`.
QString withLine(QString text, const QString& start,
                 const std::function<QString(QString)>& change) {
    // Only the first matching line is changed. If none matches, the text comes back as it was, and
    // the test then fails because no fault is found. The tab in a start such as "44\t" keeps it
    // from matching a longer number or a range.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.startsWith(start)) {
            line = change(line);
            break;
        }
    return lines.join(QLatin1Char('\n'));
}

// Columns count from 0, and one past the end reads as an empty string.
QString field(const QString& line, int i) {
    return line.split(QLatin1Char('\t')).value(i);
}

// Unlike field(), this needs the column to exist already: it replaces a value and does not
// lengthen the line.
QString withField(const QString& line, int i, const QString& value) {
    QStringList fields = line.split(QLatin1Char('\t'));
    fields[i] = value;
    return fields.join(QLatin1Char('\t'));
}

} // namespace

class TestEnglishContent : public QObject {
    Q_OBJECT
  private slots:
    // Runs after each test and each data row, also after one that failed midway, so the next one
    // starts in Russian.
    void cleanup() { language::apply(Language::Russian); }

    // Each of the 176 lines: decoded as it is in Russian, its finding's one
    // English text in English, the same one the lists and reports name.
    void theEnginesFindingsFollowTheLanguage() {
        const std::vector<std::string> lines = engineLines();
        QCOMPARE(lines.size(), std::size_t(content::facts::kChartCount));
        // Done before the switch to English: in Russian the engine's text must come through as
        // plain decoding gives it, trailing spaces included.
        for (const std::string& line : lines)
            QCOMPARE(content::findingText(line), content::fromWindows1251(line));
        QVERIFY(showEnglish());
        std::map<QString, QString> englishOf;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            // Several charts can share a finding, so the chart number is first turned into the
            // finding's own line. The text is then asked for in three ways, and all must agree.
            const int finding = content::findingLine(static_cast<int>(n));
            const QString english = content::findingText(lines[n]);
            QCOMPARE(english, content::findingTextOfLine(finding));
            QCOMPARE(english, content::findingTextIn(finding, Language::English));
            QVERIFY2(!chart::hasCyrillic(english) && !english.isEmpty(), qPrintable(english));
            // one finding, one English text; two findings, two
            const QString russian = content::fromWindows1251(lines[n]);
            // emplace leaves an existing entry alone and reports fresh as false. A finding met
            // again is therefore compared with the English stored at its first appearance.
            const auto [at, fresh] = englishOf.emplace(russian, english);
            QVERIFY(fresh || at->second == english);
        }
        std::set<QString> distinct;
        for (const auto& [russian, english] : englishOf)
            distinct.insert(english);
        // The map has one entry for each Russian text. If two of them shared an English text, the
        // set would come out smaller.
        QCOMPARE(distinct.size(), englishOf.size());
        QCOMPARE(content::findingTextOfLine(164),
                 QStringLiteral("Type 2 diabetes mellitus, compensated"));
        language::apply(Language::Russian);
        // The space at the end belongs to the Russian text and must survive: the lookup hands it
        // over untrimmed.
        QCOMPARE(content::findingTextOfLine(28),
                 QStringLiteral("Склонность к проявлению псориаза "));
    }

    void topicNamesFollowTheLanguage_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("all") << "all"
                             << "Все заключения"
                             << "All findings";
        QTest::newRow("group") << "liver"
                               << "Печень и желчные пути"
                               << "Liver and biliary tract";
        QTest::newRow("skill") << "splits"
                               << "Расщепления"
                               << "Splits";
        // A key with no topic is its own name in both languages, so a caller gets the key back and
        // not an empty string.
        QTest::newRow("unknown key") << "no-such-topic"
                                     << "no-such-topic"
                                     << "no-such-topic";
    }
    void topicNamesFollowTheLanguage() {
        QFETCH(QString, key);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        // Each row starts in Russian thanks to cleanup(), so the first comparison needs no switch
        // of its own.
        QCOMPARE(content::topicName(key), russian);
        QVERIFY(showEnglish());
        QCOMPARE(content::topicName(key), english);
    }

    // A source whose English is missing, or left in Russian, stops the
    // build with the file, the line and what is wrong.
    void sourcesNeedTheirEnglish_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fault");
        // The real sources are the starting point, and each row spoils one line of one of them, so
        // the fault reported can be traced to that change.
        const QString findings = source("findings.tsv"), patterns = source("patterns.tsv"),
                      groups = source("groups.tsv");
        // Keeps columns 0 and 1 and drops the rest. In the findings the English text is column 2,
        // so it goes with them.
        const auto cut = [](QString line) { return line.section(QLatin1Char('\t'), 0, 1); };
        QTest::newRow("a finding without English")
            << "findings.tsv" << withLine(findings, QStringLiteral("44\t"), cut) << "no English";
        // Column 1, the Russian text, is copied over column 2: the English is there but in the
        // wrong script, which is a different fault from its being absent.
        QTest::newRow("a finding's English in Russian")
            << "findings.tsv"
            << withLine(findings, QStringLiteral("44\t"),
                        [](QString l) { return withField(l, 2, field(l, 1)); })
            << "Cyrillic";
        // Only this line's English changes. The clash comes from the same Russian finding standing
        // on another line with its own English text.
        QTest::newRow("one finding, two English texts")
            << "findings.tsv"
            << withLine(findings, QStringLiteral("165-175\t"),
                        [](QString l) { return withField(l, 2, QStringLiteral("Giardiasis")); })
            << "two English texts";
        QTest::newRow("a group without English")
            << "groups.tsv" << withLine(groups, QStringLiteral("skin\t"), cut) << "English name";
        // The first eight columns stay, 0 to 7. The English reasons begin at column 8, so the line
        // ends just before them.
        QTest::newRow("a pattern without its English columns")
            << "patterns.tsv"
            << withLine(patterns, QStringLiteral("44\t"),
                        [](QString l) { return l.section(QLatin1Char('\t'), 0, 7); })
            << "English reason";
        // Column 5 holds the Russian reason and column 8 its English, so the copy leaves Russian
        // where English is due.
        QTest::newRow("a reason left in Russian")
            << "patterns.tsv"
            << withLine(patterns, QStringLiteral("44\t"),
                        [](QString l) { return withField(l, 8, field(l, 5)); })
            << "Cyrillic";
        // A dash stands for no reason. Put in the English column alone, it leaves the Russian
        // reason without a partner.
        QTest::newRow("a supporting row without its English reason")
            << "patterns.tsv"
            << withLine(patterns, QStringLiteral("44\t"),
                        [](QString l) { return withField(l, 9, QStringLiteral("-")); })
            << "one language only";
    }
    void sourcesNeedTheirEnglish() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        // All three files are written for each row, two of them unchanged. The readers therefore
        // find a full set, and the one spoiled file is what can stop them.
        for (const char* name : {"findings.tsv", "patterns.tsv", "groups.tsv"}) {
            QFile out(dir.filePath(QLatin1String(name)));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write((QLatin1String(name) == file ? text : source(name)).toUtf8());
        }
        try {
            // The order follows what each reader needs: patterns take the finding texts in both
            // languages, and topics take the patterns. A fault in the findings thus ends the
            // reading before the other files are opened.
            const chart::FindingTexts findings = chart::readFindingTexts(
                dir.filePath(QStringLiteral("findings.tsv")), content::facts::kChartCount);
            chart::readTopics(dir.filePath(QStringLiteral("groups.tsv")),
                              chart::readPatterns(dir.filePath(QStringLiteral("patterns.tsv")),
                                                  findings.russian, findings.english));
            // Reached only if all three readers accepted the spoiled source, which is the failure
            // this test looks for.
            QFAIL("read without a fault");
        } catch (const chart::SourceError& e) {
            const QString what = QString::fromUtf8(e.what());
            // The message must name the spoiled file as well as the expected fault, so an error
            // from some other cause does not pass.
            QVERIFY2(what.contains(file) && what.contains(fault), qPrintable(what));
        }
    }
};

QTEST_GUILESS_MAIN(TestEnglishContent)
#include "test_english_content.moc"
