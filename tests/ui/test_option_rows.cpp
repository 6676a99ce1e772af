// The option rows: their geometry, their texts, and toggling by the text.
#include "tests/support/window_fixture.h"
#include "ui/option_rows.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTest>

class TestOptionRows : public QObject {
    Q_OBJECT
  private slots:
    void geometry_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<QList<int>>("tops");
        QTest::addColumn<int>("memoHeight");
        QTest::newRow("4 rows in 400") << 4 << 400 << QList<int>{20, 105, 205, 305} << 63;
        QTest::newRow("3 rows in 400") << 3 << 400 << QList<int>{20, 138, 271} << 85;
        QTest::newRow("4 rows at design size") << 4 << 417 << QList<int>{20, 109, 213, 317} << 66;
        QTest::newRow("2 rows in 400") << 2 << 400 << QList<int>{20, 205} << 130;
        QTest::newRow("10 rows in 400")
            << 10 << 400 << QList<int>{20, 45, 85, 125, 165, 205, 245, 285, 325, 365} << 23;
    }
    void geometry() {
        QFETCH(int, options);
        QFETCH(int, boxHeight);
        QFETCH(QList<int>, tops);
        QFETCH(int, memoHeight);
        WindowFixture f;
        TfMain* w = f.w.get();
        w->gbAns->resize(w->gbAns->width(), boxHeight);
        w->udNumA->setValue(options);
        w->udNumQClick(); // what an arrow click of the option count runs
        QCOMPARE(w->rows->count(), options);
        QCOMPARE(w->gbAns->findChildren<QRadioButton*>().size(), options); // old rows are gone
        QCOMPARE(w->gbAns->findChildren<QLabel*>().size(), options);
        for (int s = 1; s <= options; ++s) {
            const QRect radio = w->rows->radio(s)->geometry();
            const QRect memo = w->rows->memo(s)->geometry();
            QCOMPARE(radio.top(), tops[s - 1]);
            QCOMPARE(radio.left(), 2);
            QCOMPARE(radio.width(), w->gbAns->width() - 5);
            QCOMPARE(memo.top(), tops[s - 1]);
            QCOMPARE(memo.left(), 22);
            QCOMPARE(memo.height(), memoHeight);
            QCOMPARE(memo.width(), 808 - 499 - 22 - 15); // 272 at the design size
            QCOMPARE(w->rows->memo(s)->property("tag").toInt(), s - 1);
        }
    }

    void rowsShowTheFindingsInUnicode() {
        WindowFixture f;
        TfMain* w = f.w.get();
        QStringDecoder decode("windows-1251");
        for (int s = 1; s <= 4; ++s) {
            const auto& info = w->quiz().CtrlInfos()[s - 1];
            QCOMPARE(w->rows->memo(s)->text(), decode(QByteArray::fromStdString(info.FindingText)));
            QCOMPARE(info.Radio, static_cast<void*>(w->rows->radio(s)));
            QCOMPARE(info.Memo, static_cast<void*>(w->rows->memo(s)));
            QCOMPARE(w->rows->memo(s)->textInteractionFlags(), Qt::NoTextInteraction);
        }
        QCOMPARE(w->rows->memo(4)->text(), QStringLiteral("Склонность к проявлению псориаза "));
    }

    void clickingTheTextToggles() {
        WindowFixture f;
        TfMain* w = f.w.get();
        auto clickText = [&](int s) {
            QTest::mouseClick(w->rows->memo(s), Qt::LeftButton, {}, QPoint(5, 5));
        };
        auto checked = [&] {
            QList<int> out;
            for (int s = 1; s <= 4; ++s)
                if (w->rows->radio(s)->isChecked())
                    out << s;
            return out;
        };
        clickText(1);
        QCOMPARE(checked(), QList<int>{1});
        clickText(2); // moves the check
        QCOMPARE(checked(), QList<int>{2});
        clickText(2); // clears it
        QCOMPARE(checked(), QList<int>{});
        clickText(2); // and checks it again
        QCOMPARE(checked(), QList<int>{2});
        f.clickRadio(3);
        QCOMPARE(checked(), QList<int>{3});
        f.clickRadio(3); // stays checked
        QCOMPARE(checked(), QList<int>{3});

        QTest::mouseClick(w->bNumQ, Qt::LeftButton); // a new question: nothing checked
        QCOMPARE(checked(), QList<int>{});
    }

    void rowsStayWhenTheWindowResizes() {
        WindowFixture f;
        TfMain* w = f.w.get();
        const QRect before = w->rows->memo(1)->geometry();
        w->resize(1200, 900);
        QCOMPARE(w->rows->memo(1)->geometry(), before);
        QTest::mouseClick(w->bNumQ, Qt::LeftButton); // rows built anew follow the box
        QCOMPARE(w->rows->memo(1)->width(), 1208 - w->gbAns->x() - 22 - 15);
    }
};

QTEST_MAIN(TestOptionRows)
#include "test_option_rows.moc"
