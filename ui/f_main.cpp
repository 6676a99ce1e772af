#include "ui/f_main.h"

#include "content/chart_sources.h"
#include "content/content.h"
#include "icons/window_icon.h"
#include "language/language.h"
#include "session/class_link.h"
#include "session/messages.h"
#include "session/session.h"
#include "ui/anchors.h"
#include "ui/announcer.h"
#include "ui/chart_reading.h"
#include "ui/chart_table.h"
#include "ui/chart_view.h"
#include "ui/class_menu.h"
#include "ui/class_summary_commands.h"
#include "ui/drill_mode.h"
#include "ui/exam_mode.h"
#include "ui/exam_result_window.h"
#include "ui/explanation_mode.h"
#include "ui/explanation_panel.h"
#include "ui/figures_mode.h"
#include "ui/guard.h"
#include "ui/help.h"
#include "ui/hint_mode.h"
#include "ui/hover_help.h"
#include "ui/journal_keeper.h"
#include "ui/language_menu.h"
#include "ui/large_text.h"
#include "ui/mode_line.h"
#include "ui/new_charts.h"
#include "ui/option_rows.h"
#include "ui/practice_commands.h"
#include "ui/question_spin_box.h"
#include "ui/retention_menu.h"
#include "ui/status_panel.h"
#include "ui/texts.h"
#include "ui/theme.h"
#include "ui/title_room.h"
#include "ui/welcome.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kFontPixels = 11; // the design's text height
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
constexpr int kFrameWidth = 8; // outer 808 = client 800 + the design's frame
// ms; window managers report their frame by then, but a busy machine may take
// longer, so the window looks again a few times within the first seconds
constexpr int kFrameReportWait = 150;
constexpr int kFrameReportLooks = 12;
// The smallest client area: the chart whole at about two thirds of its size,
// every option's text whole, every count shown. With the разбор docked at its
// narrowest beside it, it still fits a screen of 800 x 600 logical pixels
// (1600 x 1200 at a scaling of 2) under a window manager's frame.
constexpr int kMinClientWidth = 620;
constexpr int kMinClientHeight = 470;
// The status bar: along the window's whole bottom, under a docked разбор too,
// so its captions have the window's width.
constexpr int kStatusHeight = 19;
// With the разбор docked, a client narrower than its design takes width
// first from the options box and the hover picture (which keeps 40 pixels),
// so the chart keeps its size; the client may then be that much narrower
// than its least size, the chart as large as at the least size without the
// panel, and the panel has that much more.
constexpr int kSqueeze = 93;
// With the разбор docked under the client, the options box and the answer
// button may take up to this much of the width the chart's picture leaves
// unused, half the box's own: its rows then need less height.
constexpr int kMostWidening = 148;
} // namespace

TfMain::TfMain(QWidget* parent)
    : QMainWindow(parent), session_(std::make_unique<session::Session>(*this, clock_)) {
    setObjectName(QStringLiteral("fMain"));
    ui::prepareLook();     // before the menu bar takes its icons from the style
    ui::keepTitlesWhole(); // every dialog as wide as its title
    // another program writing the journal never holds up a key press here
    session_->setShortWaits();
    ChartTable::installAccessibility(); // before the chart widget is made
    texts_ = new ui::Texts(this);
    setWindowTitle(title());
    setWindowIcon(icons::windowIcon());
    // The desktop's own sans-serif face at the design's 11-pixel height: a
    // named face that is not installed would cost a slow fallback search.
    QFont f = font();
    f.setPixelSize(kFontPixels);
    setFont(f);
    buildMenu();
    buildControls();
    hover_ = std::make_unique<HoverHelp>(iHelp);
    const ui::SetUpRunner setUp = [this](const std::function<void()>& f) { settingUp(f); };
    explanation = new ExplanationMode(*session_, this, N1, iMain, rows);
    connect(explanation->panel(), &ExplanationPanel::docking, this,
            [this](Qt::DockWidgetArea area) {
                if (docked_ == Qt::NoDockWidgetArea)
                    chartWidth_ = iMain->pictureRect().width();
                docked_ = area;
                setLeastClient();
            });
    // docked under the client, the options box takes the width the chart leaves
    anchors_->setWidening([this](QSize view) {
        return docked_ == Qt::TopDockWidgetArea || docked_ == Qt::BottomDockWidgetArea
                   ? spareBesideChart(view)
                   : 0;
    });
    // the client's width beyond its design: the panel beside it takes that first
    // Docked under it, the client keeps the height at which the chart keeps
    // its picture, unless the panel needs some of it to read well; never less
    // than that at which every finding fits the options box at the box's own
    // width: the chart the larger. The learner may drag the panel higher, as
    // far as the chart's least size.
    explanation->panel()->setKeptHeight([this](int readable) {
        const QSize image = iMain->image().size();
        const int keepsChart =
            image.isEmpty()
                ? 0
                : static_cast<int>(std::ceil(chartWidth_ * image.height() / image.width())) +
                      centralWidget()->height() - iMain->height();
        return std::max(lowestClient(false), std::min(keepsChart, readable));
    });
    explanation->panel()->setSpareWidth(
        [this] { return centralWidget()->width() - qRound(kClientWidth * anchors_->scale()); });
    journalKeeper = new JournalKeeper(*session_, this, mmMain);
    classMenu = new ClassMenu(*session_, journalKeeper, this);
    classSummary =
        new ClassSummaryCommands(this, journalKeeper->menu(), journalKeeper->exportAction());
    connect(classMenu, &ClassMenu::classChanged, classSummary, &ClassSummaryCommands::setClass);
    if (classMenu->link().joined())
        classSummary->setClass(classMenu->link().conninfo(), classMenu->link().password());
    practice = new PracticeCommands(*session_, this, N1, setUp);
    newCharts = new NewCharts(*session_, this, N1, setUp);
    practice->setLevel([this] { return newCharts->level(); });
    exam = new ExamMode(*session_, this, N1, rows, setUp);
    drill = new DrillMode(*session_, this, N1, gbAns, rows, setUp);
    hints = new HintMode(*session_, this, N1, iMain, rows);
    figures = new FiguresMode(*session_, this, N1, iMain, explanation);
    themes = new ui::Themes(this, mmMain);
    chartReading = new ChartReading(*session_, iMain, explanation);
    announcer = new Announcer(*session_, this, hints, chartReading);
    if (auto* view = qobject_cast<QMenu*>(themes->menu()->parent())) {
        verdictInWindow = view->addAction(QString());
        texts_->add([this] { verdictInWindow->setText(tr("Ответ без окна")); });
        verdictInWindow->setObjectName(QStringLiteral("verdictInWindow"));
        verdictInWindow->setCheckable(true); // off: the designed message box
    }
    retention =
        new ui::RetentionMenu(*session_, mmMain->findChild<QMenu*>(QStringLiteral("menuView")));
    languages = new ui::LanguageMenu(mmMain->findChild<QMenu*>(QStringLiteral("menuView")));
    connect(journalKeeper, &JournalKeeper::drillRequested, this, [this](int finding) {
        activateWindow(); // from the statistics, back to the questions
        session::DrillSettings s;
        s.topic = QStringLiteral("finding-%1").arg(finding);
        s.finding = finding;
        s.level = newCharts->level();
        drill->start(s);
    });
    addHelpMenu(this);
    // "Выход" last, after the menus the modes added
    mmMain->removeAction(N2);
    mmMain->addAction(N2);
    connect(practice, &PracticeCommands::message, this,
            [this](const QString& text) { message_(text); });
    connect(drill, &DrillMode::message, this, [this](const QString& text) { message_(text); });
    connect(exam, &ExamMode::progress, this,
            [this](const QString& question, const QString& time, const QString& answered) {
                panels[0]->setText(question);
                panels[1]->setText(time);
                panels[2]->setText(answered);
            });
    connect(exam, &ExamMode::repeatMistakes, this, [this] {
        activateWindow(); // from the result window, back to the questions
        practice->testMistakes();
    });
    connect(session_.get(), &session::Session::testRunningChanged, this,
            &TfMain::testRunningChanged);
    box_ = [this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("answerMessage"));
        box.exec();
    };
    message_ = box_;
    // a new question takes the last one's verdict with it
    connect(session_.get(), &session::Session::questionSetUp, verdictLine, [this] {
        verdictLine->clear();
        verdictLine->hide();
    });
    // The window takes its design size before the quiz starts: the first
    // option rows are laid out from it.
    resize(kClientWidth, kClientHeight + mmMain->sizeHint().height());
    FormCreate();
    largeText = new LargeText(this, qobject_cast<QMenu*>(themes->menu()->parentWidget()),
                              [this](double factor) { setTextScale(factor); });
    centre();
}

TfMain::~TfMain() {
    if (!closed_)
        FormClose();
}

void TfMain::buildMenu() {
    mmMain = menuBar();
    mmMain->setObjectName(QStringLiteral("mmMain"));
    N1 = mmMain->addMenu(QString());
    N6 = N1->addAction(QString());
    N4 = N1->addAction(QString());
    N7 = N1->addAction(QString());
    N3 = mmMain->addMenu(QString());
    N5 = N3->addAction(QString());
    N2 = mmMain->addAction(QString());
    texts_->add([this] {
        N1->setTitle(tr("Вопросы"));
        N6->setText(tr("Выбрать вопрос"));
        N4->setText(tr("Случайный вопрос"));
        N7->setText(tr("Ответить"));
        N3->setTitle(tr("Результаты"));
        N5->setText(tr("Обнулить"));
        N2->setText(tr("Выход"));
    });
    // Shortcuts show beside the captions without changing them.
    N4->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    N7->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    N5->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    for (QAction* a : {N6, N4, N7, N5, N2})
        addAction(a); // shortcuts work while the menu is closed
    // F10 opens the menu bar's first menu, as on the desktops: every command
    // is then a few arrow keys away
    auto* openMenu = new QAction(this);
    openMenu->setObjectName(QStringLiteral("actionOpenMenu"));
    openMenu->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(openMenu);
    connect(openMenu, &QAction::triggered, this,
            [this] { mmMain->setActiveAction(mmMain->actions().value(0)); });
    connect(N6, &QAction::triggered, this, [this] { bNumQClick(); });
    connect(N4, &QAction::triggered, this, [this] { bNumQRClick(); });
    connect(N7, &QAction::triggered, this, [this] { bAnswerClick(); });
    connect(N5, &QAction::triggered, this, [this] { N5Click(); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });
}

void TfMain::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->resize(kClientWidth, kClientHeight - kStatusHeight);
    client->setMinimumSize(kMinClientWidth, kMinClientHeight - kStatusHeight);
    client->installEventFilter(this);
    anchors_ = new Anchors(client);
    using A = Anchors;

    iMain = new ChartView(client);
    iMain->setObjectName(QStringLiteral("iMain"));
    iMain->setGeometry(3, 0, 491, 578);
    texts_->add([this] { iMain->setAccessibleName(tr("Диагностическая карта")); });
    anchors_->add(iMain, A::Left | A::Top | A::Right | A::Bottom | A::Takes);
    connect(iMain, &ChartView::pointerMoved, this, [this](int x, int y) { iMainMouseMove(x, y); });
    iMain->installEventFilter(this); // the hover picture hides when the pointer leaves

    iHelp = new QLabel(client);
    iHelp->setObjectName(QStringLiteral("iHelp"));
    iHelp->setGeometry(498, 1, 133, 121);
    iHelp->setScaledContents(true); // stretched to the frame
    texts_->add([this] { iHelp->setAccessibleName(tr("Точка измерения")); });
    anchors_->add(iHelp, A::Top | A::Right | A::Gives);

    lNumQ = new QLabel(client);
    lNumQ->setObjectName(QStringLiteral("lNumQ"));
    // wider to the left than the design's 82 pixels: our font is wider
    lNumQ->setGeometry(617, 14, 110, 17);
    lNumQ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    anchors_->add(lNumQ, A::Top | A::Right);

    udNumQ = new QuestionSpinBox(client);
    udNumQ->setObjectName(QStringLiteral("udNumQ"));
    udNumQ->setGeometry(733, 13, 49, 21); // eNumQ 733..766 and its arrows 766..782
    udNumQ->setRange(1, 32767);           // start-up narrows it to the questions there are
    udNumQ->setValue(1);
    udNumQ->setWrapping(false);
    texts_->add([this] {
        lNumQ->setText(tr("Номер вопроса:"));
        udNumQ->setAccessibleName(tr("Номер вопроса"));
    });
    lNumQ->setBuddy(udNumQ);
    anchors_->add(udNumQ, A::Top | A::Right);
    connect(udNumQ, &QuestionSpinBox::stepped, this, [this] { udNumQClick(); });

    bNumQ = new QPushButton(client);
    bNumQ->setObjectName(QStringLiteral("bNumQ"));
    bNumQ->setGeometry(634, 48, 161, 25);
    bNumQ->setDefault(true);
    anchors_->add(bNumQ, A::Top | A::Right);
    connect(bNumQ, &QPushButton::clicked, this, [this] { bNumQClick(); });

    bNumQR = new QPushButton(client);
    bNumQR->setObjectName(QStringLiteral("bNumQR"));
    bNumQR->setGeometry(634, 80, 161, 25);
    anchors_->add(bNumQR, A::Top | A::Right);
    connect(bNumQR, &QPushButton::clicked, this, [this] { bNumQRClick(); });

    modeLine = new ModeLine(*session_, client);
    modeLine->setGeometry(634, 106, 161, 20);
    anchors_->add(modeLine, A::Top | A::Right);

    gbAns = new QGroupBox(client);
    gbAns->setObjectName(QStringLiteral("gbAns"));
    gbAns->setGeometry(499, 128, 297, 417);
    anchors_->add(gbAns, A::Top | A::Right | A::Bottom | A::Gives | A::Widens);
    rows = new OptionRows(gbAns, [this] { return outerWidth(); });
    // "Ответ без окна": the verdict in the box's title row, right-aligned
    verdictLine = new QLabel(client); // over the box, not among its option rows
    verdictLine->setObjectName(QStringLiteral("verdictLine"));
    verdictLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verdictLine->setGeometry(640, 128, 150, 16);
    verdictLine->setAutoFillBackground(true); // on the window's ground, as the box's title
    verdictLine->hide();
    anchors_->add(verdictLine, A::Top | A::Right);
    texts_->add([this] { verdictLine->setAccessibleName(tr("Итог ответа")); });
    QFont verdictFont = verdictLine->font();
    verdictFont.setBold(true);
    verdictLine->setFont(verdictFont);

    bAnswer = new QPushButton(client);
    bAnswer->setObjectName(QStringLiteral("bAnswer"));
    bAnswer->setGeometry(499, 545, 297, 25);
    anchors_->add(bAnswer, A::Right | A::Bottom | A::Gives | A::Widens);
    connect(bAnswer, &QPushButton::clicked, this, [this] { bAnswerClick(); });

    lNumA = new QLabel(client);
    lNumA->setObjectName(QStringLiteral("lNumA"));
    lNumA->setGeometry(223, 555, 155, 13);
    lNumA->hide();
    anchors_->add(lNumA, A::Top | A::Right);

    udNumA = new QSpinBox(client);
    udNumA->setObjectName(QStringLiteral("udNumA"));
    udNumA->setGeometry(379, 552, 41, 21);
    udNumA->setRange(2, 10);
    udNumA->setValue(4);
    udNumA->setWrapping(false);
    texts_->add([this] {
        bNumQ->setText(tr("Выбрать вопрос"));
        bNumQR->setText(tr("Случайный вопрос"));
        gbAns->setTitle(tr("Варианты ответа:"));
        bAnswer->setText(tr("Ответить"));
        lNumA->setText(tr("Количество вариантов ответа:"));
        udNumA->setAccessibleName(tr("Количество вариантов ответа"));
    });
    lNumA->setBuddy(udNumA);
    udNumA->hide();
    anchors_->add(udNumA, A::Top | A::Right);
    connect(udNumA, &QSpinBox::valueChanged, this, [this] { udNumQClick(); });

    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    sbMain->setSizeGripEnabled(false);
    texts_->add([this] { sbMain->setAccessibleName(tr("Строка состояния")); });
    sbMain->setFixedHeight(kStatusHeight);
    setStatusBar(sbMain);
    sbMain->installEventFilter(this); // the panels follow its width
    for (StatusPanel*& panel : panels) {
        panel = new StatusPanel(sbMain);
        panel->setMaximumWidth(227);
        sbMain->addWidget(panel);
    }

    for (QPushButton* b : {bNumQ, bNumQR, bAnswer})
        b->setAutoDefault(true); // a focused button takes Enter itself
    // the order a question is worked in: its number, the two ways to set it
    // up, the options, the answer
    setTabOrder(udNumQ, bNumQ);
    setTabOrder(bNumQ, bNumQR);
    setTabOrder(bNumQR, bAnswer); // the option rows go between, as they are built
    setTabOrder(bAnswer, udNumA);
}

double TfMain::textScale() const {
    return anchors_->scale();
}

void TfMain::setTextScale(double factor) {
    // the desktop's own font, as it was before any scaling: the dialogs' and menus'
    static const QFont desktop = QApplication::font();
    if (factor <= 0 || factor == anchors_->scale())
        return;
    const double by = factor / anchors_->scale();
    QFont f = font();
    f.setPixelSize(qRound(kFontPixels * factor));
    setFont(f);
    QFont app = desktop;
    if (desktop.pointSizeF() > 0)
        app.setPointSizeF(desktop.pointSizeF() * factor);
    else
        app.setPixelSize(qRound(desktop.pixelSize() * factor));
    QApplication::setFont(app);

    QWidget* client = centralWidget();
    const QSize before = client->size();
    const QSize grown = (QSizeF(before) * by).toSize();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    sbMain->setFixedHeight(qRound(kStatusHeight * factor));
    anchors_->setScale(factor);
    leastClient_ = QSize(qRound(kMinClientWidth * factor), qRound(kMinClientHeight * factor));
    if (screen) // never larger than the screen can show
        leastClient_ = leastClient_.boundedTo(screen->availableGeometry().size() - QSize(40, 80));
    leastClient_ = leastClient_.expandedTo(QSize(kMinClientWidth, kMinClientHeight));
    setLeastClient();
    layout()->activate(); // the window's least size follows now, not at the next event
    resize(size() + grown - client->size());
    centre();
    FormResize();
}

int TfMain::outerWidth() const {
    // the client's: a docked разбор beside it is none of the design's area
    return centralWidget()->width() + kFrameWidth;
}

void TfMain::setMessageHandler(std::function<void(const QString&)> handler) {
    message_ = std::move(handler);
}

const quiz::Quiz& TfMain::quiz() const {
    return session_->quiz();
}

int TfMain::HoverRow() const {
    return hover_->row();
}
int TfMain::hoverFetches() const {
    return hover_->fetches();
}

int TfMain::questionNumber() const {
    // A query that writes: a half-typed or invalid text in the field is put
    // back to the value first, so the set-up reads the number the field shows.
    udNumQ->restoreText();
    return udNumQ->value();
}

int TfMain::optionCount() const {
    return udNumA->value();
}

void TfMain::setQuestionNumber(int n) {
    udNumQ->setValue(n);
}

void TfMain::setQuestionMaximum(int max) {
    udNumQ->setMaximum(max);
}

void TfMain::showChart(int n) {
    udNumQ->setDash(false);
    iMain->setImage(content::chartPicture(n), [n] { return content::sharpChartPicture(n); });
}

void TfMain::showGeneratedChart() {
    const content::FreshChart* drawn = session_->drawnChart();
    if (!drawn)
        throw std::logic_error("a drawn chart set up without being drawn");
    udNumQ->setDash(true); // none of the numbered questions
    const content::FreshChart chart = *drawn;
    iMain->setImage(content::freshPicture(chart),
                    [chart] { return content::freshPicture(chart, 2); });
}

QString TfMain::title() {
    return QCoreApplication::translate("TfMain", kTitle);
}

void TfMain::setStatusCount(quiz::StatusPanel panel, std::int32_t value) {
    panels[static_cast<int>(panel)]->setText(session::messages::statusText(panel, value));
}

void TfMain::showVerdict(quiz::Verdict verdict) {
    // the engine's verdict: a wrong answer shows the right option (✓) and the
    // checked one (✗) at once, as the разбор does, until the next question
    const bool right = verdict == quiz::Verdict::Right;
    if (!right)
        rows->showVerdict(quiz().CorrectSlot(), rows->checkedSlot());
    const QString words = session::messages::verdict(verdict);
    if (!verdictInWindow || !verdictInWindow->isChecked()) {
        message_(words);
        return;
    }
    verdictLine->show();
    verdictLine->setText((right ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + words);
    // green or red where the look lets them stand out; the sign says it anyway
    QPalette p = palette();
    p.setColor(QPalette::WindowText,
               ui::legible(right ? QColor(0x00, 0x70, 0x30) : QColor(0xB0, 0x20, 0x20),
                           p.color(QPalette::Window), 4.5, p.color(QPalette::WindowText)));
    verdictLine->setPalette(p);
}

void TfMain::offerWelcome() {
    if (!Welcome::wanted())
        return;
    auto* welcome = new Welcome(this);
    welcome->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, welcome, [welcome] { welcome->show(); });
}

void TfMain::destroyOptionRows(std::vector<quiz::TCtrlInfo>& r) {
    rows->destroy(r);
}

void TfMain::buildOptionRows(std::vector<quiz::TCtrlInfo>& r) {
    rows->BuildOptionRows(r);
    // new rows join the focus chain at its end: put them between the set-up
    // buttons and "Ответить"
    QWidget* before = bNumQR;
    for (int slot = 1; slot <= rows->count(); ++slot) {
        setTabOrder(before, rows->radio(slot));
        before = rows->radio(slot);
    }
    setTabOrder(before, bAnswer);
}

void TfMain::appendText(int slot, const std::string& text) {
    rows->appendText(slot, text);
}

bool TfMain::isChecked(int slot) const {
    return rows->isChecked(slot);
}

void TfMain::guarded(const std::function<void()>& handler) {
    ui::guarded(this, handler);
}

void TfMain::FormCreate() {
    session_->start();
}

void TfMain::FormClose() {
    session_->close();
    closed_ = true;
}

void TfMain::testRunningChanged(bool running) {
    using session::Command;
    const auto available = [running](Command c) {
        return !running || !session::waitsDuringTest(c);
    };
    for (QWidget* w : {static_cast<QWidget*>(udNumQ), static_cast<QWidget*>(bNumQ)})
        w->setEnabled(available(Command::ChooseQuestion));
    N6->setEnabled(available(Command::ChooseQuestion));
    bNumQR->setEnabled(available(Command::RandomQuestion));
    N4->setEnabled(available(Command::RandomQuestion));
    N5->setEnabled(available(Command::Reset));
    practice->setAvailable(available(Command::Mistakes) && available(Command::Review));
    explanation->setAvailable(available(Command::Explain));
    newCharts->setAvailable(available(Command::NewChart));
    exam->setAvailable(available(Command::StartTest));
    drill->setAvailable(available(Command::Drill));
    hints->setAvailable(available(Command::Hint));
    figures->setAvailable(available(Command::Derive));
}

bool TfMain::findingsFit(int memoWidth, int memoHeight) const {
    QFont bold = gbAns->font(); // the right option shows in bold with the разбор
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // as the rows show them, in the language shown now
    for (const std::string& line : quiz().findings().lines())
        if (metrics
                .boundingRect(QRect(0, 0, memoWidth, 10000), Qt::TextWordWrap,
                              content::findingText(line))
                .height() > memoHeight)
            return false;
    return true;
}

namespace {
// A row's memo height in a box `box` high, by the rows' own formula.
int memoHeightIn(int box, int rows) {
    return static_cast<int>(std::floor(2.0 * (box / std::max(rows, 1)) / 3.0 - 3.0));
}
} // namespace

int TfMain::squeezeRoom() const {
    // as far as every finding still fits its row in the narrower options box,
    // by the rows' own formulas
    const int memoHeight = memoHeightIn(gbAns->height(), rows->count());
    const int memoWidth = outerWidth() - (gbAns->x() - anchors_->squeezed()) - 22 - 15;
    const double scale = anchors_->scale();
    int lo = 0, hi = kSqueeze; // fits at lo; the answer lies in lo..hi
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (findingsFit(memoWidth - qRound(mid * scale), memoHeight))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int TfMain::spareBesideChart(QSize view) const {
    // the chart keeps its picture's width; the view's width beyond it goes
    // to the options box and the answer button
    const QSize image = iMain->image().size();
    if (image.isEmpty() || view.isEmpty())
        return 0;
    const double scale =
        std::min(double(view.width()) / image.width(), double(view.height()) / image.height());
    return std::clamp(view.width() - static_cast<int>(std::ceil(scale * image.width())), 0,
                      qRound(kMostWidening * anchors_->scale()));
}

int TfMain::lowestClient(bool widened) const {
    const int most = leastClient_.height() - sbMain->height();
    const QWidget* client = centralWidget();
    // the chart's view as it would be with nothing taken from its width
    const QSize around(client->width() - iMain->width() - anchors_->widened(),
                       client->height() - iMain->height());
    // the chart's picture as large as in the least client without the panel
    int lowest = most;
    const QSize image = iMain->image().size();
    if (!image.isEmpty()) {
        const double scale = std::min(double(leastClient_.width() - around.width()) / image.width(),
                                      double(most - around.height()) / image.height());
        lowest =
            std::min(static_cast<int>(std::ceil(scale * image.height())) + around.height(), most);
    }
    // the options box gives up height with the client, each row its share,
    // and takes the width the chart's picture leaves unused at that height
    const int memoWidth = outerWidth() - gbAns->x() - anchors_->widened() - 22 - 15;
    const QSize view = client->size() - around;
    for (int height = lowest; height < most; ++height) {
        const int wider =
            widened ? spareBesideChart(QSize(view.width(), height - around.height())) : 0;
        if (findingsFit(memoWidth + wider,
                        memoHeightIn(gbAns->height() + height - client->height(), rows->count())))
            return height;
    }
    return most;
}

void TfMain::setLeastClient() {
    // the status bar lies below the client; docked beside it, the разбор
    // takes what the squeezed options box gives, docked under it what the
    // chart and the options can give of their height
    const bool beside = docked_ == Qt::LeftDockWidgetArea || docked_ == Qt::RightDockWidgetArea;
    const bool under = docked_ == Qt::TopDockWidgetArea || docked_ == Qt::BottomDockWidgetArea;
    anchors_->setSqueeze(beside ? squeezeRoom() : 0);
    const int squeeze = qRound(anchors_->squeezeMost() * anchors_->scale());
    centralWidget()->setMinimumSize(leastClient_.width() - squeeze,
                                    under ? lowestClient(true)
                                          : leastClient_.height() - sbMain->height());
}

void TfMain::FormResize() {
    // The window's outer width: the status bar spans it, a docked разбор
    // included. A window narrower than 21 pixels would ask for negative widths.
    const int w = std::max((width() + kFrameWidth) / 3 - 7, 0);
    for (StatusPanel* panel : panels)
        panel->setMaximumWidth(w);
    sbMain->layout()->activate(); // the panels take their widths now
}

void TfMain::centre() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The window manager's frame counts: it is known only once the window is
    // shown, and reported a moment after it is mapped.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // never larger than the screen's free area: the chart scales down with the window
    const QSize most = room.size().shrunkBy(frame);
    if (width() > most.width() || height() > most.height())
        resize(std::min(width(), most.width()), std::min(height(), most.height()));
    const QSize outer = size().grownBy(frame);
    const QPoint at = room.center() - QPoint(outer.width() / 2, outer.height() / 2);
    move(std::max(at.x(), room.left()),
         std::max(at.y(), room.top())); // the title bar on the screen
    placedAt_ = pos();
    placedOuter_ = outer;
}

void TfMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    centre();
    // the journal's file, if the learner keeps one, is opened once the chart
    // has been painted, so start-up does not wait for the disk
    connect(
        iMain, &ChartView::painted, journalKeeper,
        [this] { QTimer::singleShot(0, journalKeeper, &JournalKeeper::openSaved); },
        Qt::SingleShotConnection);
    // Again when the frame has been reported, or the window's size settled,
    // unless the window was moved since.
    auto* look = new QTimer(this);
    look->setInterval(kFrameReportWait);
    connect(look, &QTimer::timeout, this, [this, look, looks = 0]() mutable {
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (pos() != placedAt_ || ++looks >= kFrameReportLooks) {
            look->stop();
            look->deleteLater();
            return;
        }
        if (size().grownBy(frame) != placedOuter_)
            centre();
    });
    look->start();
}

void TfMain::settingUp(const std::function<void()>& setUp) {
    guarded(setUp);
    rows->focus();
}

void TfMain::settingUpByNumber(const std::function<void()>& setUp) {
    // The focused option row may be destroyed with its row: the focus then
    // goes to the number field, so the keyboard keeps working.
    const QPointer<QWidget> before = QApplication::focusWidget();
    guarded(setUp);
    if (before)
        before->setFocus();
    else
        udNumQ->setFocus();
}

void TfMain::udNumQClick() {
    settingUpByNumber([this] { session_->setUpQuestion(); });
}

void TfMain::bNumQClick() {
    udNumQClick();
}

void TfMain::bNumQRClick() {
    settingUp([this] { session_->randomQuestion(); });
}

void TfMain::bAnswerClick() {
    if (session_->testRunning()) { // a test: recorded, the next question, no verdict
        exam->answer();
        return;
    }
    // judged, recorded in the journal, and only then shown and counted
    guarded([this] { session_->answer(explanation->openedSinceSetUp()); });
    explanation->answered();
}

void TfMain::N5Click() {
    guarded([this] { session_->reset(); });
}

void TfMain::N2Click() {
    close();
}

void TfMain::iMainMouseMove(int, int y) {
    guarded([&] { hover_->pointerAt(y, iMain->pictureRect().height()); });
}

void TfMain::MemoClick(QObject* memo) {
    rows->MemoClick(memo);
}

void TfMain::closeEvent(QCloseEvent* event) {
    if (!exam->confirmClose() || !journalKeeper->confirmClose()) {
        event->ignore();
        return;
    }
    if (!closed_)
        FormClose();
    event->accept();
}

bool TfMain::eventFilter(QObject* watched, QEvent* event) {
    // the panels follow the status bar's width: the window's
    if (watched == sbMain && event->type() == QEvent::Resize && panels[2])
        FormResize();
    // a docked разбор: beside the client, the options box's rows are as high
    // as the client lets them be; under it, as wide
    if (watched == centralWidget() && event->type() == QEvent::Resize &&
        docked_ != Qt::NoDockWidgetArea) {
        const QSize old = static_cast<QResizeEvent*>(event)->oldSize();
        const bool under = docked_ == Qt::TopDockWidgetArea || docked_ == Qt::BottomDockWidgetArea;
        if (under ? old.width() != centralWidget()->width()
                  : old.height() != centralWidget()->height())
            setLeastClient();
    }
    if (watched == iMain && event->type() == QEvent::Leave && hover_)
        hover_->hide();
    return QMainWindow::eventFilter(watched, event);
}

void TfMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        QGuiApplication::setApplicationDisplayName(title());
        setWindowTitle(title());
        // the status captions the engine has set, with the counts it holds
        for (int i = 0; i < 3; ++i)
            if (panels[i] && !panels[i]->text().isEmpty())
                setStatusCount(static_cast<quiz::StatusPanel>(i),
                               quiz().statusCount(static_cast<quiz::StatusPanel>(i)));
        // the options on the screen: in Russian the engine's own texts, as
        // designed; otherwise each finding as the content words it now
        if (rows) {
            const auto& infos = quiz().CtrlInfos();
            for (int s = 1; s <= rows->count() && s <= static_cast<int>(infos.size()); ++s) {
                const quiz::TCtrlInfo& info = infos[static_cast<std::size_t>(s - 1)];
                if (info.FindingNo < 0)
                    continue;
                rows->setText(
                    s, language::current() == language::Language::Russian
                           ? content::fromWindows1251(info.FindingText)
                           : content::findingTextOfLine(content::findingLine(info.FindingNo)));
            }
        }
    }
    // a dialog over the window: the hover picture would stand for nothing
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && hover_)
        hover_->hide();
    QMainWindow::changeEvent(event);
}

void TfMain::keyPressEvent(QKeyEvent* event) {
    // Enter that no focused control took goes to the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bNumQ->click();
        return;
    }
    // Keys 1..9 and 0 check options 1..10. The number field takes its digits
    // itself, so there they still type a number.
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int digit = event->key() - Qt::Key_0;
        rows->check(digit == 0 ? 10 : digit);
        return;
    }
    QMainWindow::keyPressEvent(event);
}
