/*
 * Checks how a byte text is cut into lines and how equal lines are recognised. Findings::parse
 * takes the whole text once; lines(), indexing and textId() then read the result by zero-based
 * line number. CRLF, a lone CR and a lone LF each end a line, and the bytes of a line stay as they
 * were.
 */
#include "quiz/findings.h"

#include <QTest>

using quiz::Findings;

class TestFindings : public QObject {
    Q_OBJECT
  private slots:
    void splitsLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf, final too") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("no final end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("lone lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("empty lines kept")
            << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
        // No bytes means no line at all, not one empty line; the empty lines in the row above come
        // from ends that are really there.
        QTest::newRow("empty text") << QByteArray() << QStringList{};
        QTest::newRow("trailing space kept") << QByteArray("x \r\n") << QStringList{"x "};
    }
    void splitsLines() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        const Findings f = Findings::parse(std::string_view(text.constData(), text.size()));
        QStringList got;
        // fromStdString decodes UTF-8, which suits these ASCII rows; other bytes could be lost in
        // it, so bytesStayRaw compares std::string instead.
        for (const std::string& s : f.lines())
            got << QString::fromStdString(s);
        QCOMPARE(got, lines);
    }

    void bytesStayRaw() {
        const std::string text = "\xcf\xf0\xe8\r\n\xff\r\n"; // Windows-1251 bytes
        const Findings f = Findings::parse(text);
        QCOMPARE(f[0], std::string("\xcf\xf0\xe8"));
        QCOMPARE(f[1], std::string("\xff"));
    }

    void equalTextsShareAnId() {
        const Findings f = Findings::parse("a\r\nb\r\na\r\na \r\n");
        QCOMPARE(f.textId(0), f.textId(2));
        QVERIFY(f.textId(0) != f.textId(1));
        QVERIFY(f.textId(0) != f.textId(3)); // a trailing space makes another text
    }
};

QTEST_GUILESS_MAIN(TestFindings)
#include "test_findings.moc"
