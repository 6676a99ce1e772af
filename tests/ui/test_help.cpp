// The guide's labelled chart: its pointer lines reach the sheet without
// crossing any of the sheet's own texts (the block heads with their scale
// heads, the row labels, the caption labels, the title).
#include "chart/font.h"
#include "chart/layout.h"
#include "ui/help.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

namespace {

struct Label {
    QString name;
    QRect box;
};

// Where the sheet prints its texts, in sheet pixels.
QList<Label> sheetLabels() {
    QFont font(chart::sheetFontFamily());
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    QList<Label> out;
    out.append({QStringLiteral("title"), QRect(0, 2, chart::kWidth, 20)});
    const int blockTops[] = {chart::kChartRows.front().upper.top,
                             chart::kChartRows.front().lower.top};
    for (int top : blockTops) // the side's name and the scale heads, above each block
        out.append(
            {QStringLiteral("heads above %1").arg(top), QRect(0, top - 18, chart::kWidth, 17)});
    for (const chart::Row& row : chart::kChartRows) {
        for (const bool lower : {false, true}) {
            const chart::Band band = lower ? row.lower : row.upper;
            const QString text = QString::fromUtf8(lower ? row.lowerLabel : row.label);
            out.append({text, QRect(6, band.top + 1, metrics.horizontalAdvance(text) + 2,
                                    band.bottom - band.top)});
        }
    }
    for (const chart::Caption& c : chart::kCaptions)
        out.append({QString::fromUtf8(c.label),
                    QRect(c.x, c.y, metrics.horizontalAdvance(QString::fromUtf8(c.label)) + 2,
                          chart::kCaptionHeight)});
    return out;
}

// Any trace of the pointers' blue in the sheet's grey picture.
bool bluish(QRgb p) {
    return qBlue(p) - qRed(p) > 30;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
  private slots:
    void pointersCrossNoLabel() {
        const QImage sheet = help::labelledSheet();
        for (const Label& label : sheetLabels()) {
            const QRect box = label.box.adjusted(-1, -1, 1, 1) & sheet.rect();
            int crossed = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    crossed += bluish(sheet.pixel(x, y));
            QVERIFY2(
                crossed == 0,
                qPrintable(
                    QStringLiteral("%1: %2 pixels of a pointer").arg(label.name).arg(crossed)));
        }
    }

    // Every pointer reaches the sheet, and its text does not run into the next.
    void pointersReachTheSheet() {
        const QImage sheet = help::labelledSheet();
        int lastBottom = -1;
        for (const help::Pointer& p : help::sheetPointers()) {
            QVERIFY(QRect(0, 0, chart::kWidth, chart::kHeight).contains(p.target));
            QVERIFY(bluish(sheet.pixel(p.target)));
            QVERIFY(p.y - 18 > lastBottom);
            lastBottom = p.y + 18;
        }
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
