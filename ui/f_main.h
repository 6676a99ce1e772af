#pragma once

// The main window, fMain: the chart on the left; the question controls, the
// answer options and the answer button on the right; the menu and the three
// status panels. It owns the session (the quiz engine and all around it)
// and serves as the engine's window; every command runs one of the
// session's operations. Only this class enables and disables its controls.

#include "quiz/quiz.h"
#include "quiz/quiz_window.h"
#include "session/clock.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class Anchors;
class Announcer;
class ChartReading;
class ClassMenu;
class ChartView;
class DrillMode;
class ExplanationMode;
class ClassSummaryCommands;
class FiguresMode;
class HintMode;
class JournalKeeper;
class LargeText;
class ModeLine;
class ExamMode;
class NewCharts;
class PracticeCommands;
class HoverHelp;
class OptionRows;
class QuestionSpinBox;
class StatusPanel;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace session {
class Session;
}
namespace ui {
class Themes;
class RetentionMenu;
class LanguageMenu;
class Texts;
} // namespace ui

class TfMain : public QMainWindow, public quiz::QuizWindow {
    Q_OBJECT
  public:
    static constexpr const char* kTitle =
        QT_TRANSLATE_NOOP("TfMain", "Кворинта: обучающая программа");
    // kTitle in the language in use
    static QString title();

    explicit TfMain(QWidget* parent = nullptr);
    ~TfMain() override;

    // Replaces the modal message box, e.g. for tests.
    void setMessageHandler(std::function<void(const QString&)> handler);
    // Shows the first start's welcome, when it is wanted (ui/welcome.h).
    void offerWelcome();

    // The outer width the design's layout rules use: the client width plus
    // the design's 8-pixel frame, whatever frame the window manager draws.
    int outerWidth() const;

    // "Вид → Крупный шрифт": every text and the layout with the chart in it
    // times `factor` (1 as designed), on top of the desktop's scaling; the
    // window grows by as much where the screen has room.
    void setTextScale(double factor);
    double textScale() const;

    session::Session& session() { return *session_; }
    const session::Session& session() const { return *session_; }
    const quiz::Quiz& quiz() const;
    // Runs a question set-up, then gives the keyboard focus to the options,
    // so that keys 1…0 check them. A failure is shown in an error box and the
    // program goes on.
    void settingUp(const std::function<void()>& setUp);
    int HoverRow() const;
    int hoverFetches() const;

    // quiz::QuizWindow
    int questionNumber() const override;
    int optionCount() const override;
    void setQuestionNumber(int n) override;
    void setQuestionMaximum(int max) override;
    void showChart(int n) override;
    void showGeneratedChart() override;
    void setStatusCount(quiz::StatusPanel panel, std::int32_t value) override;
    void showVerdict(quiz::Verdict verdict) override;
    void destroyOptionRows(std::vector<quiz::TCtrlInfo>& rows) override;
    void buildOptionRows(std::vector<quiz::TCtrlInfo>& rows) override;
    void appendText(int slot, const std::string& text) override;
    bool isChecked(int slot) const override;

    // Controls, named as in the design.
    ChartView* iMain = nullptr;
    QLabel* iHelp = nullptr;
    QLabel* lNumQ = nullptr;
    QuestionSpinBox* udNumQ = nullptr; // with its edit box eNumQ
    QPushButton* bNumQ = nullptr;
    QPushButton* bNumQR = nullptr;
    QGroupBox* gbAns = nullptr;
    QPushButton* bAnswer = nullptr;
    QLabel* lNumA = nullptr;
    QSpinBox* udNumA = nullptr; // with its edit box eNumA; hidden
    QStatusBar* sbMain = nullptr;
    StatusPanel* panels[3] = {};
    QMenuBar* mmMain = nullptr;
    QMenu* N1 = nullptr;
    QAction* N6 = nullptr;
    QAction* N4 = nullptr;
    QAction* N7 = nullptr;
    QMenu* N3 = nullptr;
    QAction* N5 = nullptr;
    QAction* N2 = nullptr;
    OptionRows* rows = nullptr;
    ExplanationMode* explanation = nullptr;       // the разбор, beside the design
    JournalKeeper* journalKeeper = nullptr;       // the learner's journal, beside the design
    ClassMenu* classMenu = nullptr;               // the learner's class on a server
    ClassSummaryCommands* classSummary = nullptr; // "Сводка класса", for a teacher's role
    PracticeCommands* practice = nullptr;         // review of mistakes and spaced repetition
    ExamMode* exam = nullptr;                     // the timed test
    NewCharts* newCharts = nullptr;               // questions on charts drawn at run time
    DrillMode* drill = nullptr;                   // "Тренировка…"
    HintMode* hints = nullptr;                    // "Подсказка"
    FiguresMode* figures = nullptr;               // "Вычислить показатели"
    ui::Themes* themes = nullptr;                 // "Вид → Оформление"
    ChartReading* chartReading = nullptr;         // the chart as a table, for screen readers
    Announcer* announcer = nullptr;               // marks on the screen, said to screen readers
    LargeText* largeText = nullptr;               // "Вид → Крупный шрифт"
    ModeLine* modeLine = nullptr;                 // the mode the questions come from
    QAction* verdictInWindow = nullptr;           // "Вид → Ответ без окна"
    QLabel* verdictLine = nullptr;                // the verdict there, in place of the box
    ui::RetentionMenu* retention = nullptr;       // "Вид → Цель повторения"
    ui::LanguageMenu* languages = nullptr;        // "Вид → Язык"

    void FormCreate();
    void FormClose();
    void FormResize();
    void udNumQClick();
    void bNumQClick();
    void bNumQRClick();
    void bAnswerClick();
    void N5Click();
    void N2Click();
    void iMainMouseMove(int x, int y);
    void MemoClick(QObject* memo);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildControls();
    void buildMenu();
    // A set-up chosen by number (the field, its arrows, "Выбрать вопрос"):
    // the focus goes back to the control that started it, or to the number
    // field when that control is gone.
    void settingUpByNumber(const std::function<void()>& setUp);
    // Runs a handler; a failure is shown in an error box and the program goes
    // on. A handler's changes reach the screen together at the next paint, so
    // a new question appears without flicker.
    void guarded(const std::function<void()>& handler);
    // A test started or ended: the commands that wait during one follow.
    void testRunningChanged(bool running);
    // Places the window, frame included, in the middle of the screen,
    // shrunk first to the screen's free area when it is larger.
    void centre();
    // The client's least size: the design's, scaled with the text, less the
    // status bar; narrower while the разбор is docked beside it, lower while
    // it is docked under it.
    void setLeastClient();
    // How much of its width, in design pixels, the options box may give up
    // while every finding still fits its row at the box's height now.
    int squeezeRoom() const;
    // The client's least height with the разбор docked under it: the chart
    // as large as at the least client without it, every finding whole in its
    // row, `widened` by the width the chart leaves unused; never more than
    // the least client's height.
    int lowestClient(bool widened) const;
    // The width of a chart view this size that its picture leaves unused.
    int spareBesideChart(QSize view) const;
    // Whether every finding of the question fits its row with the memo this size.
    bool findingsFit(int memoWidth, int memoHeight) const;

    ui::Texts* texts_ = nullptr;
    session::SystemClock clock_;
    std::unique_ptr<session::Session> session_;
    std::unique_ptr<HoverHelp> hover_;
    Anchors* anchors_ = nullptr;
    std::function<void(const QString&)> message_;
    std::function<void(const QString&)> box_; // the designed message box
    bool closed_ = false;
    bool shownOnce_ = false;
    QPoint placedAt_;
    QSize placedOuter_;
    QSize leastClient_{620, 470};
    Qt::DockWidgetArea docked_ = Qt::NoDockWidgetArea; // where the разбор is docked
    double chartWidth_ = 0;                            // the chart picture's width before it docked
};
