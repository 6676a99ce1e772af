// A long seeded stream of random events on the real window: clicks anywhere,
// keys, typed text, arrows, menu commands (drills and hints among them),
// pointer moves and resizes from tiny to huge. Every message box is
// dismissed, and after every event the quiz's invariants must hold.
//
// KVORINTA_FUZZ_EVENTS (default 2000) and KVORINTA_FUZZ_SEED (default 1) set
// the length and the stream; `make stress` runs a long one under sanitizers.
#include "session/messages.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/drill_mode.h"
#include "ui/hint_mode.h"
#include "ui/new_charts.h"
#include "ui/option_rows.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTimer>

#include <random>
#include <set>

namespace {

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

QtMessageHandler qtTestHandler = nullptr;
QStringList warnings; // Qt's warnings about our use of it: each one a fault

// The offscreen platform notes every resize it cannot pass on to a window
// manager; over a long run those lines would bury everything else.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (type != QtDebugMsg && type != QtInfoMsg && warnings.size() < 10)
        warnings << message;
    qtTestHandler(type, context, message);
}

} // namespace

class TestFuzz : public QObject {
    Q_OBJECT

    // Fails with the event's number when an invariant breaks.
    static QString broken(const TfMain& w) {
        const quiz::Quiz& q = w.quiz();
        const auto& rows = q.CtrlInfos();
        if (rows.size() != 4 || w.rows->count() != 4)
            return QStringLiteral("%1 rows").arg(rows.size());
        std::set<std::string> texts;
        const int correct = q.CorrectSlot();
        if (correct < 1 || correct > 4)
            return QStringLiteral("right slot %1").arg(correct);
        const int question = rows[correct - 1].FindingNo;
        // a drawn chart's finding may be the one whose lowest line is 0
        const bool drawn = w.newCharts->active();
        const auto& drill = w.session().runningDrill();
        if (w.drill->nextButton()->isVisible() != drill.has_value())
            return QStringLiteral("the drill's button without a drill");
        if (drill && drill->drill.index() > drill->drill.count())
            return QStringLiteral("drill question %1 of %2")
                .arg(drill->drill.index())
                .arg(drill->drill.count());
        if (question < (drawn ? 0 : 1) || question > 175)
            return QStringLiteral("question %1").arg(question);
        if (drawn != (w.udNumQ->text() == QStringLiteral("—")))
            return QStringLiteral("the number field reads %1").arg(w.udNumQ->text());
        if (drawn != (q.question() == 0))
            return QStringLiteral("question %1 with a drawn chart %2").arg(q.question()).arg(drawn);
        int own = 0;
        QStringDecoder decode("windows-1251");
        for (int s = 1; s <= 4; ++s) {
            const auto& row = rows[s - 1];
            texts.insert(row.FindingText);
            own += row.FindingText == q.findings()[question];
            if (w.rows->memo(s)->text() != decode(QByteArray::fromStdString(row.FindingText)))
                return QStringLiteral("row %1 shows another text").arg(s);
        }
        if (texts.size() != 4)
            return QStringLiteral("repeated texts");
        if (own != 1)
            return QStringLiteral("%1 rows show the question's own finding").arg(own);
        const int field = w.udNumQ->value();
        if (field < 1 || field > 175)
            return QStringLiteral("number field at %1").arg(field);
        const std::int32_t counts[] = {q.QuestionOrdinal(), q.RightCount(), q.WrongCount()};
        for (int p = 0; p < 3; ++p)
            if (w.panels[p]->text() !=
                session::messages::statusText(static_cast<quiz::StatusPanel>(p), counts[p]))
                return QStringLiteral("status panel %1 reads %2").arg(p).arg(w.panels[p]->text());
        return {};
    }

  private slots:
    void initTestCase() { qtTestHandler = qInstallMessageHandler(quietHandler); }

    void randomEventsKeepTheInvariants() {
        const int events = envInt("KVORINTA_FUZZ_EVENTS", 2000);
        std::mt19937 rng(static_cast<unsigned>(envInt("KVORINTA_FUZZ_SEED", 1)));
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

        TfMain w;
        int boxes = 0;
        // The real box, dismissed as soon as it is up.
        w.setMessageHandler([&](const QString& text) {
            QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, &w);
            QTimer::singleShot(0, &box, [&box] { box.accept(); });
            box.exec();
            ++boxes;
        });
        w.show();
        QApplication::setActiveWindow(&w);

        const Qt::Key keys[] = {Qt::Key_Up,    Qt::Key_Down,      Qt::Key_Return, Qt::Key_Tab,
                                Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_PageUp,
                                Qt::Key_Home,  Qt::Key_End,       Qt::Key_5,      Qt::Key_A};
        const QString typed[] = {"1",     "175", "0",  "176", "abc", "-1",
                                 "99999", " ",   "42", "17x", ""};
        QAction* const commands[] = {w.N6,
                                     w.N4,
                                     w.N7,
                                     w.N5,
                                     w.newCharts->newChartAction(),
                                     w.hints->action(),
                                     w.drill->nextAction(),
                                     w.drill->leaveAction()};
        session::DrillSettings drill;
        drill.topic = QStringLiteral("splits");

        for (int i = 0; i < events; ++i) {
            QWidget* client = w.centralWidget();
            switch (pick(9)) {
            case 0: { // a click anywhere in the client area
                const QPoint at(pick(std::max(client->width(), 1)),
                                pick(std::max(client->height(), 1)));
                QWidget* target = client->childAt(at);
                if (!target)
                    target = client;
                QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, at));
                break;
            }
            case 1: {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : static_cast<QWidget*>(&w), keys[pick(12)]);
                break;
            }
            case 2: {
                QLineEdit* edit = w.udNumQ->findChild<QLineEdit*>();
                edit->selectAll();
                QTest::keyClicks(edit, typed[pick(11)]);
                if (pick(2))
                    QTest::mouseClick(w.bNumQ, Qt::LeftButton);
                break;
            }
            case 3:
                QTest::keyClick(w.udNumQ, pick(2) ? Qt::Key_Up : Qt::Key_Down);
                break;
            case 4:
                if (pick(8) == 0) // now and then another level
                    w.newCharts->setLevel(static_cast<chart::Level>(pick(3)));
                if (pick(16) == 0) { // now and then a drill, of numbered or drawn charts
                    drill.level = pick(2) ? std::nullopt : std::optional(chart::Level::Hard);
                    w.drill->start(drill);
                }
                commands[pick(8)]->trigger();
                break;
            case 5: { // from tiny to huge
                const int big = pick(4) == 0;
                w.resize(big ? 800 + pick(2200) : 1 + pick(900),
                         big ? 600 + pick(1400) : 1 + pick(700));
                break;
            }
            case 6:
                QTest::mouseMove(w.iMain, QPoint(pick(std::max(w.iMain->width(), 1)),
                                                 pick(std::max(w.iMain->height(), 1) + 20)));
                break;
            case 7: { // a row's text or its mark
                const int s = 1 + pick(w.rows->count());
                if (pick(2))
                    QTest::mouseClick(w.rows->memo(s), Qt::LeftButton, {}, QPoint(3, 3));
                else
                    QTest::mouseClick(w.rows->radio(s), Qt::LeftButton, {}, QPoint(8, 8));
                break;
            }
            default:
                QTest::mouseClick(pick(3) ? w.bAnswer : w.bNumQR, Qt::LeftButton);
            }
            if (i % 10000 == 9999)
                qInfo("%d events", i + 1);
            const QString fault = broken(w);
            if (!fault.isEmpty())
                QFAIL(qPrintable(QStringLiteral("after event %1: %2").arg(i).arg(fault)));
        }
        QVERIFY(boxes > 0);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        qInfo("%d events, %d message boxes", events, boxes);
    }
};

QTEST_MAIN(TestFuzz)
#include "test_fuzz.moc"
