// The sheet's own font never stands in for the system's: it has a family of
// its own, and text in a script the subset leaves out (Hebrew, emoji) set in
// the system's DejaVu Sans still finds its glyphs there.
#include "chart/font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

class TestFont : public QObject {
    Q_OBJECT
  private slots:
    void theSubsetHasAFamilyOfItsOwn() {
        const QString sheet = chart::sheetFontFamily();
        QCOMPARE(sheet, QStringLiteral("Kvorinta Sheet Sans"));
        QVERIFY(QFontDatabase::families().contains(sheet));
        // both faces under it, each with the sheet's Cyrillic
        for (const bool bold : {false, true}) {
            QFont f(sheet);
            f.setBold(bold);
            QCOMPARE(QFontInfo(f).family(), sheet);
            QCOMPARE(QFontInfo(f).bold(), bold);
            QVERIFY(QRawFont::fromFont(f).supportsCharacter(QChar(u'Ж')));
            QVERIFY(!QRawFont::fromFont(f).supportsCharacter(QChar(u'\u05D0'))); // a subset
        }
    }

    void theSystemsDejaVuKeepsItsScripts() {
        chart::sheetFontFamily(); // loaded, as in the program
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("the system has no DejaVu Sans (fonts-dejavu-core)");
        const QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
        QVERIFY(raw.supportsCharacter(QChar(u'\u05D0'))); // Hebrew alef
        QVERIFY(raw.supportsCharacter(QChar(u'\u0531'))); // Armenian, also left out of the subset
        // a name in Hebrew and Armenian set in it: every glyph found, none a blank box
        QTextLayout layout(QStringLiteral("\u05D0\u05D1\u05D2 \u0531\u0532 Анна"),
                           QFont(QStringLiteral("DejaVu Sans")));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 index : run.glyphIndexes()) {
                QVERIFY2(index != 0, qPrintable(run.rawFont().familyName()));
                ++glyphs;
            }
        QCOMPARE(glyphs, 11);
    }
};

QTEST_MAIN(TestFont)
#include "test_font.moc"
