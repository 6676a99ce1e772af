// The window in another language. Every text a person reads goes through
// Qt's translation: with a pseudo-translation that marks every translated
// text installed while the windows are open, every visible text of the main
// window, its menus and every window and dialog reached from it comes out
// marked (which also shows that each retranslates itself at once). The
// language follows the desktop unless "Вид → Язык" chose one, and that
// choice is kept for the next start.
#include "chart/layout.h"
#include "chart/level.h"
#include "content/chart_sources.h"
#include "content/topics.h"
#include "language/language.h"
#include "tests/support/window_fixture.h"
#include "ui/drill_dialog.h"
#include "ui/drill_mode.h"
#include "ui/drill_summary.h"
#include "ui/exam_dialog.h"
#include "ui/exam_mode.h"
#include "ui/exam_result_window.h"
#include "ui/explanation_mode.h"
#include "ui/figures_mode.h"
#include "ui/hint_mode.h"
#include "ui/journal_keeper.h"
#include "ui/language_menu.h"
#include "ui/mode_line.h"
#include "ui/statistics_window.h"
#include "ui/theme.h"
#include "ui/welcome.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

const QString kOpen = QStringLiteral("⟦");
const QString kClose = QStringLiteral("⟧");

// Every text asked for comes back marked, whatever its context.
class PseudoTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        return kOpen + QString::fromUtf8(source) + kClose;
    }
};

// Texts that come from the content files, not from the program's words.
QStringList contentTexts() {
    QStringList out;
    for (const chart::FindingPattern& p : content::patterns().findings)
        out << p.text.trimmed();
    for (const chart::Topic& t : content::topics())
        out << t.name;
    for (chart::Level l : {chart::Level::Easy, chart::Level::Normal, chart::Level::Hard})
        out << chart::levelName(l);
    for (const chart::Row& r : chart::kChartRows)
        out << QString::fromUtf8(r.label) << QString::fromUtf8(r.lowerLabel);
    for (const chart::Caption& c : chart::kCaptions)
        out << QString::fromUtf8(c.label) << QString::fromUtf8(c.label).chopped(1);
    // the longest first, so that none is taken for a part of another
    std::sort(out.begin(), out.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return out;
}

// What of `text` a person would read that no translation marked: empty when
// every letter lies inside marks or in a content text.
QString unmarkedPart(QString text, const QStringList& content) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.remove(QLatin1Char('&'));
    // a text elided at its end may lose its closing mark
    static const QRegularExpression innermost(QStringLiteral("⟦[^⟦⟧]*(⟧|…$)"));
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.remove(innermost);
    }
    for (const QString& c : content)
        if (!c.isEmpty())
            text.remove(c);
    for (const QChar ch : std::as_const(text))
        if (ch.isLetter())
            return text.simplified();
    return {};
}

// Texts the window shows but does not make: the class menu's and the test
// report's result line, worded by the layers that own them.
class Walker {
  public:
    explicit Walker(QStringList content) : content_(std::move(content)) {}

    void text(const QString& where, const QString& text) {
        if (const QString left = unmarkedPart(text, content_); !left.isEmpty())
            faults_ << QStringLiteral("%1: \"%2\"").arg(where, text);
        ++seen_;
    }

    void menu(const QString& where, QMenu* m) {
        text(where + QStringLiteral(" (menu)"), m->title());
        for (QAction* a : m->actions()) {
            if (a->menu())
                menu(where + QLatin1Char('/') + m->title(), a->menu());
            else if (!a->isSeparator())
                text(where + QLatin1Char('/') + m->title(), a->text());
        }
    }

    void widget(QWidget* root) {
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            // Qt's own inner parts (a dock's buttons) name themselves
            if ((!w->isVisible() && !qobject_cast<QMenuBar*>(w)) ||
                w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QString where = QStringLiteral("%1 %2").arg(
                QLatin1String(w->metaObject()->className()), w->objectName());
            if (w->isWindow() || qobject_cast<QDockWidget*>(w))
                text(where + QStringLiteral(" title"), w->windowTitle());
            text(where + QStringLiteral(" accessible name"), w->accessibleName());
            text(where + QStringLiteral(" description"), w->accessibleDescription());
            text(where + QStringLiteral(" tooltip"), w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w))
                text(where, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                text(where, b->text());
            if (auto* g = qobject_cast<QGroupBox*>(w))
                text(where, g->title());
            if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i)
                    text(where + QStringLiteral(" tab"), t->tabText(i));
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i)
                    text(where + QStringLiteral(" item"), c->itemText(i));
            if (auto* e = qobject_cast<QLineEdit*>(w))
                text(where + QStringLiteral(" placeholder"), e->placeholderText());
            if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
                text(where + QStringLiteral(" special value"), s->specialValueText());
            if (auto* s = qobject_cast<QSpinBox*>(w))
                text(where + QStringLiteral(" suffix"), s->suffix());
            if (auto* p = qobject_cast<QProgressBar*>(w))
                text(where, p->text());
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
                const QAbstractItemModel* m = v->model();
                for (int c = 0; c < m->columnCount(); ++c)
                    text(where + QStringLiteral(" header"),
                         m->headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < m->rowCount(); ++r)
                    for (int c = 0; c < m->columnCount(); ++c)
                        text(where + QStringLiteral(" cell"), m->index(r, c).data().toString());
            }
            if (auto* bar = qobject_cast<QMenuBar*>(w))
                for (QAction* a : bar->actions())
                    a->menu() ? menu(where, a->menu()) : text(where, a->text());
        }
    }

    const QStringList& faults() const { return faults_; }
    int seen() const { return seen_; }

  private:
    QStringList content_;
    QStringList faults_;
    int seen_ = 0;
};

// LanguageChange travels from the application to each window, then within it.
void deliverLanguageChange() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

session::DrillSettings drillOf(const char* topic) {
    session::DrillSettings s;
    s.topic = QString::fromLatin1(topic);
    s.count = 10;
    s.hints = true;
    return s;
}

void removeSettings() {
    QFile::remove(ui::Themes::settingsPath());
}

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
  private slots:
    void init() { removeSettings(); }
    void cleanup() { removeSettings(); }

    void everyVisibleTextIsTranslated() {
        WindowFixture f;
        TfMain* w = f.w.get();
        // a test taken and stopped: its result window
        w->exam->start(10, 0, QStringLiteral("Anna"));
        w->exam->stop(true);
        QVERIFY(w->exam->resultWindow());
        // a drill taken to its end, with a miss: its summary
        w->drill->start(drillOf("digestion"));
        for (int k = 1; k <= 10; ++k) {
            const int right = w->quiz().CorrectSlot();
            w->rows->check(k == 3 ? right % 4 + 1 : right);
            w->bAnswerClick();
            w->drill->next();
        }
        QVERIFY(w->drill->summary());
        // a drill running, with a hint, the разбор and the figures open
        w->drill->start(drillOf("digestion"));
        w->hints->hint();
        w->rows->check(w->quiz().CorrectSlot() % 4 + 1);
        w->explanation->open();
        w->figures->setOn(true);
        w->journalKeeper->showStatistics();
        w->findChild<QAction*>(QStringLiteral("actionGuide"))->trigger();
        (new Welcome(w))->show();

        const QStringList content = contentTexts();
        PseudoTranslator pseudo;
        QCoreApplication::installTranslator(&pseudo);
        deliverLanguageChange();

        Walker walker(content);
        int windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) {
                walker.widget(top);
                ++windows;
            }
        // the main window, the test's result, the drill's summary, the
        // statistics, the guide and the welcome
        QVERIFY2(windows >= 6, qPrintable(QString::number(windows)));
        // dialogs made while the translation is in place
        DrillDialog drill(drillOf("all"), w);
        drill.show();
        walker.widget(&drill);
        ExamDialog exam(w);
        exam.show();
        walker.widget(&exam);
        QString about;
        QTimer::singleShot(0, w, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                walker.widget(box);
                about = box->windowTitle();
                box->close();
            }
        });
        w->findChild<QAction*>(QStringLiteral("actionAbout"))->trigger();
        QVERIFY(!about.isEmpty());
        for (const QString& fault : walker.faults())
            qWarning().noquote() << "not translated:" << fault;
        QVERIFY2(walker.faults().isEmpty(),
                 qPrintable(QStringLiteral("%1 texts not translated, listed above")
                                .arg(walker.faults().size())));
        QVERIFY(walker.seen() > 300);

        // the translation gone, the Russian texts come back as they were
        QCoreApplication::removeTranslator(&pseudo);
        deliverLanguageChange();
        QCOMPARE(w->N1->title(), QStringLiteral("Вопросы"));
        QCOMPARE(w->gbAns->title(), QStringLiteral("Варианты ответа:"));
        QVERIFY(w->windowTitle().endsWith(QString::fromUtf8(TfMain::kTitle)));
    }

    // The desktop's language: English for English, Russian for Russian and
    // for any other (each read by a fresh process, as at a start).
    void languageFollowsTheDesktop_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << "en_GB.UTF-8"
                                 << "en";
        QTest::newRow("Russian") << "ru_RU.UTF-8"
                                 << "ru";
        QTest::newRow("German") << "de_DE.UTF-8"
                                << "ru";
    }
    void languageFollowsTheDesktop() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KVORINTA_PRINT_START_LANGUAGE"), QStringLiteral("1"));
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.insert(QString::fromLatin1(name), locale);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), expected);
    }

    // "Вид → Язык → English" switches the window at once and is kept; the
    // next start opens in it whatever the desktop says; Russian comes back
    // exactly as it was.
    void theMenuSwitchesAtOnceAndIsKept() {
        WindowFixture f;
        TfMain* w = f.w.get();
        const QString status = f.status(0);
        const QString option = w->rows->memo(1)->text();
        QVERIFY(status.startsWith(QStringLiteral("Номер текущего вопроса: ")));
        QCOMPARE(language::current(), language::Language::Russian);
        QVERIFY(w->languages->action(language::Language::Russian)->isChecked());
        QVERIFY(!QFile::exists(ui::Themes::settingsPath())); // nothing written by default

        w->languages->action(language::Language::English)->trigger();
        deliverLanguageChange();
        QCOMPARE(language::current(), language::Language::English);
        QCOMPARE(w->N1->title(), QStringLiteral("Questions"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Kvorinta: a training program"));
        QCOMPARE(w->bAnswer->text(), QStringLiteral("Answer"));
        QCOMPARE(w->languages->menu()->title(), QStringLiteral("Language"));
        QCOMPARE(f.status(0), QStringLiteral("Current question number: ") +
                                  status.mid(QStringLiteral("Номер текущего вопроса: ").size()));
        QCOMPARE(QSettings(ui::Themes::settingsPath(), QSettings::IniFormat)
                     .value(QStringLiteral("view/language"))
                     .toString(),
                 QStringLiteral("en"));
        QCOMPARE(ui::LanguageMenu::startLanguage(), language::Language::English);
        // at the window's smallest size every caption of its own fits whole
        w->resize(w->minimumSizeHint());
        QCoreApplication::processEvents();
        const std::pair<QWidget*, QString> captions[] = {{w->lNumQ, w->lNumQ->text()},
                                                         {w->bNumQ, w->bNumQ->text()},
                                                         {w->bNumQR, w->bNumQR->text()},
                                                         {w->bAnswer, w->bAnswer->text()},
                                                         {w->modeLine, w->modeLine->modeText()}};
        for (const auto& [widget, text] : captions)
            QVERIFY2(widget->fontMetrics().horizontalAdvance(text) <=
                         widget->contentsRect().width(),
                     qPrintable(text));
        // a window opened now is made in English
        TfMain second;
        QCOMPARE(second.N3->title(), QStringLiteral("Results"));

        w->languages->action(language::Language::Russian)->trigger();
        deliverLanguageChange();
        QCOMPARE(language::current(), language::Language::Russian);
        QCOMPARE(w->N1->title(), QStringLiteral("Вопросы"));
        QCOMPARE(w->windowTitle(), QString::fromUtf8(TfMain::kTitle));
        QCOMPARE(f.status(0), status);
        QCOMPARE(w->rows->memo(1)->text(), option);
        QCOMPARE(ui::LanguageMenu::startLanguage(), language::Language::Russian);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KVORINTA_PRINT_START_LANGUAGE")) {
        QCoreApplication app(argc, argv);
        std::puts(qPrintable(language::code(ui::LanguageMenu::startLanguage())));
        return 0;
    }
    QApplication app(argc, argv);
    TestTranslation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_translation.moc"
