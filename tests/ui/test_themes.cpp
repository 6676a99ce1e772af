// "Вид → Оформление": the system's look by default, "Светлое", "Темное" and
// "Высокий контраст" on request and kept for the next start; in every look
// the option marks, their focus frame and the разбор's marks keep 3:1
// against their background and text 4.5:1, and in "Высокий контраст" marks
// and text alike 7:1 (the разбор's marks on the sheet in darker inks),
// measured on a grab of the window.
#include "chart/explanation_overlay.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/theme.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

using ui::Theme;
Q_DECLARE_METATYPE(Theme)

namespace {

double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The largest difference of one colour channel between two pictures of one
// size, or 256 when their sizes differ.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// The colour most of `area` shows: its background.
QRgb background(const QImage& image, const QRect& area) {
    QHash<QRgb, int> seen;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++seen[image.pixel(x, y) | 0xff000000];
    QRgb most = 0;
    int count = -1;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > count) {
            most = it.key();
            count = it.value();
        }
    return most;
}

// How far the strongest ink in `area` stands out from `back`.
double ink(const QImage& image, const QRect& area, QRgb back) {
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrast(image.pixel(x, y), back));
    return best;
}

QRect inWindow(QWidget* w, const QRect& r, QWidget* of) {
    return QRect(of->mapTo(w, r.topLeft()), r.size());
}

} // namespace

class TestThemes : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        // back to the system's look: the settings file goes with it
        WindowFixture f;
        f.w->themes->setTheme(Theme::System);
        QVERIFY(!QFile::exists(ui::Themes::settingsPath()));
    }

    void theMenuAndTheKeptChoice() {
        {
            WindowFixture f;
            ui::Themes* t = f.w->themes;
            QCOMPARE(t->menu()->title(), QStringLiteral("Оформление"));
            QStringList names;
            for (QAction* a : t->menu()->actions())
                names << a->text();
            QCOMPARE(names,
                     (QStringList{"Как в системе", "Светлое", "Темное", "Высокий контраст"}));
            QCOMPARE(t->theme(), Theme::System); // by default, and nothing written
            QVERIFY(t->action(Theme::System)->isChecked());
            QVERIFY(!QFile::exists(ui::Themes::settingsPath()));
            t->action(Theme::Dark)->trigger();
            QVERIFY(QFile::exists(ui::Themes::settingsPath()));
        }
        WindowFixture f; // the next start opens dark
        QCOMPARE(f.w->themes->theme(), Theme::Dark);
        QVERIFY(f.w->themes->action(Theme::Dark)->isChecked());
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
    }

    // The group box frame, which the program's styles draw from Fusion's
    // own picture (read without Qt's search of every image plugin), comes
    // out as Fusion draws it: with a title, without one, with a check box,
    // flat, in the system's look and in the program's own. Fusion stretches
    // the picture's one-coloured middle and edges, the program repeats
    // them, so the ends of an edge may round one level apart, no more.
    void groupBoxFrameAsFusionDrawsIt_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("flat");
        QTest::newRow("titled") << QStringLiteral("Ответы") << false << false;
        QTest::newRow("untitled") << QString() << false << false;
        QTest::newRow("checkable, untitled") << QString() << true << false;
        QTest::newRow("flat") << QStringLiteral("Ответы") << false << true;
    }
    void groupBoxFrameAsFusionDrawsIt() {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, flat);
        WindowFixture f; // the system's look, which offscreen is Fusion
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        std::unique_ptr<QStyle> own(ui::ownStyle());
        auto grab = [&](QStyle* style) {
            QGroupBox box(title);
            box.setCheckable(checkable);
            box.setFlat(flat);
            box.setStyle(style);
            box.resize(240, 90);
            return box.grab().toImage();
        };
        const QImage want = grab(fusion.get());
        QVERIFY(largestDifference(grab(QApplication::style()), want) <= 1);
        QVERIFY(largestDifference(grab(own.get()), want) <= 1);
        QVERIFY(want.pixel(0, 60) != want.pixel(120, 60)); // a frame was drawn at all
    }

    // So does the icon of the menu bar's button for the menus that do not
    // fit, left to right and right to left: every size, in every mode.
    void extensionIconAsFusionMakesIt() {
        WindowFixture f;
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        std::unique_ptr<QStyle> own(ui::ownStyle());
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon want =
                fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
            QCOMPARE(want.availableSizes().size(), 3);
            for (QStyle* style : {QApplication::style(), own.get()}) {
                const QIcon got =
                    style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
                QCOMPARE(got.availableSizes(), want.availableSizes());
                for (QIcon::Mode mode :
                     {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    for (QSize size : want.availableSizes() + QList<QSize>{{12, 12}, {64, 64}})
                        QCOMPARE(got.pixmap(size, mode).toImage(),
                                 want.pixmap(size, mode).toImage());
            }
        }
        // and the window's menu bar carries it
        const QIcon shown = f.w->mmMain->findChild<QToolButton*>()->icon();
        QCOMPARE(shown.availableSizes(),
                 QApplication::style()
                     ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                     .availableSizes());
    }

    // A menu's check marks, a lone switch's box (checked or not) and an
    // exclusive choice's dot, stand out 3:1 from their row, plain and
    // highlighted: what checking or offering the check adds to the row.
    void menuCheckMarksStandOut_data() {
        QTest::addColumn<Theme>("theme");
        QTest::newRow("Светлое") << Theme::Light;
        QTest::newRow("Темное") << Theme::Dark;
        QTest::newRow("Высокий контраст") << Theme::Contrast;
    }
    void menuCheckMarksStandOut() {
        QFETCH(Theme, theme);
        WindowFixture f;
        TfMain* w = f.w.get();
        w->themes->setTheme(theme);
        QMenu* view = w->findChild<QMenu*>(QStringLiteral("menuView"));
        // the row with and without its mark, `change` switching between them
        const auto measure = [&](QMenu* menu, QAction* a, const std::function<void(bool)>& change,
                                 const QString& what) {
            menu->popup(QPoint(10, 10));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            for (const bool highlighted : {false, true}) {
                menu->setActiveAction(highlighted ? a : nullptr);
                change(true);
                const QImage with = menu->grab().toImage();
                change(false);
                const QImage without = menu->grab().toImage();
                const QRect row = menu->actionGeometry(a);
                const QRgb back = background(without, row);
                double c = 0;
                int pixels = 0;
                for (int y = row.top(); y <= row.bottom(); ++y)
                    for (int x = row.left(); x <= row.right(); ++x)
                        if (with.pixel(x, y) != without.pixel(x, y)) {
                            c = std::max(c, contrast(with.pixel(x, y), back));
                            ++pixels;
                        }
                QVERIFY2(pixels > 4 && c >= 3.0,
                         qPrintable(QStringLiteral("%1%2: %3:1")
                                        .arg(what, highlighted ? ", highlighted" : "")
                                        .arg(c, 0, 'f', 2)));
            }
            menu->hide();
        };
        QAction* choice = w->themes->action(theme == Theme::Light ? Theme::Dark : Theme::Light);
        measure(
            w->themes->menu(), choice,
            [&](bool on) {
                on ? choice->setChecked(true) : w->themes->action(theme)->setChecked(true);
            },
            QStringLiteral("exclusive, checked"));
        QAction* sw = w->verdictInWindow;
        measure(
            view, sw, [&](bool on) { sw->setChecked(on); }, QStringLiteral("switch, checked"));
        measure(
            view, sw, [&](bool on) { sw->setCheckable(on); }, QStringLiteral("switch, unchecked"));
        sw->setCheckable(true);
    }

    void legibleInEveryLook_data() {
        QTest::addColumn<Theme>("theme");
        QTest::addColumn<double>("marks"); // the least contrast of marks and frames
        QTest::addColumn<double>("text");
        QTest::newRow("Как в системе") << Theme::System << 3.0 << 4.5;
        QTest::newRow("Светлое") << Theme::Light << 3.0 << 4.5;
        QTest::newRow("Темное") << Theme::Dark << 3.0 << 4.5;
        QTest::newRow("Высокий контраст") << Theme::Contrast << 7.0 << 7.0;
    }
    void legibleInEveryLook() {
        QFETCH(Theme, theme);
        QFETCH(double, marks);
        QFETCH(double, text);
        WindowFixture f;
        TfMain* w = f.w.get();
        w->themes->setTheme(theme);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        const int right = w->quiz().CorrectSlot(), wrong = right % 4 + 1;
        w->rows->check(wrong);
        w->explanation->open();
        w->rows->focus();
        QVERIFY(w->rows->focusedSlot() > 0);
        const QImage grab = w->grab().toImage();
        QCOMPARE(w->devicePixelRatioF(), 1.0);

        const QRgb box = background(grab, inWindow(w, w->gbAns->rect(), w->gbAns));
        const auto check = [&](const QString& what, const QRect& area, QRgb back, double least) {
            const double c = ink(grab, area & grab.rect(), back);
            QVERIFY2(c >= least,
                     qPrintable(QStringLiteral("%1: %2:1").arg(what).arg(c, 0, 'f', 2)));
        };
        for (int s = 1; s <= 4; ++s) {
            QRadioButton* r = w->rows->radio(s);
            QStyleOptionButton option;
            option.initFrom(r);
            const QRect mark =
                r->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, r);
            if (s != wrong) // an empty mark: its ring alone
                check(QStringLiteral("mark %1").arg(s), inWindow(w, mark, r), box, marks);
            check(QStringLiteral("text %1").arg(s),
                  inWindow(w, w->rows->memo(s)->rect(), w->rows->memo(s)), box, text);
            // under the mark: the key digit, then the разбор's ✓ or ✗
            const int line = r->fontMetrics().height();
            const QRect under(r->x(), r->geometry().bottom() + 1, 18, line);
            check(QStringLiteral("key %1").arg(s), inWindow(w, under, w->gbAns), box, text);
            if (s == right || s == wrong)
                check(QStringLiteral("verdict %1").arg(s),
                      inWindow(w, under.translated(0, line), w->gbAns), box, marks);
        }
        QWidget* frame = w->rows->focusFrame();
        QVERIFY(frame->isVisible());
        const QRect outline = inWindow(w, frame->rect(), frame);
        check(QStringLiteral("focus frame"), outline.adjusted(0, 0, 0, -outline.height() + 3), box,
              marks);
        for (int p = 0; p < 3; ++p) {
            const QRect panel = inWindow(w, w->panels[p]->rect(), w->panels[p]);
            check(QStringLiteral("status %1").arg(p), panel, background(grab, panel), text);
        }
        QWidget* browser = w->explanation->panel()->browser()->viewport();
        const QRect page = inWindow(w, browser->rect(), browser);
        check(QStringLiteral("разбор text"), page, background(grab, page), text);
        // the marks over the chart, on the sheet's white
        const QRect chart = inWindow(w, w->iMain->pictureRect().toRect(), w->iMain);
        const overlay::Inks& inks = ui::highContrast() ? overlay::kStrongInks : overlay::kInks;
        QCOMPARE(ui::highContrast(), theme == Theme::Contrast);
        for (const QColor& mark : {inks.excess, inks.deficiency, inks.split})
            QVERIFY2(contrast(mark.rgb(), background(grab, chart)) >= marks,
                     qPrintable(mark.name()));
    }
};

QTEST_MAIN(TestThemes)
#include "test_themes.moc"
