/*
 * Runs a drill from the main window, while the session keeps the drill's state. Starting and
 * advancing pass through the set-up runner given at construction; leaving goes straight to the
 * session. The session's signals lead back to changed(), which derives the enabled actions, the
 * button and the window title from the running drill, and to ended(), which shows the summary,
 * from where the drill can be repeated or its mistakes taken up.
 */
#include "ui/drill_mode.h"

#include "ui/drill_dialog.h"
#include "ui/f_main.h"
#include "ui/option_rows.h"
#include "ui/texts.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 23;
constexpr int kEdge = 5; // from the box's frame

} // namespace

DrillMode::DrillMode(session::Session& session, QMainWindow* window, QMenu* menu,
                     QGroupBox* answers, OptionRows* rows, ui::SetUpRunner setUp)
    : QObject(window), session_(session), window_(window), answers_(answers), rows_(rows),
      setUp_(std::move(setUp)), button_(new QPushButton(answers)) {
    menu->addSeparator();
    start_ = menu->addAction(QString());
    start_->setObjectName(QStringLiteral("actionDrill"));
    start_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    next_ = menu->addAction(QString());
    next_->setObjectName(QStringLiteral("actionDrillNext"));
    next_->setShortcut(QKeySequence(Qt::Key_Space));
    leave_ = menu->addAction(QString());
    leave_->setObjectName(QStringLiteral("actionDrillLeave"));
    for (QAction* a : {start_, next_})
        window->addAction(a); // the shortcuts work while the menu is closed
    connect(start_, &QAction::triggered, this, &DrillMode::askAndStart);
    connect(next_, &QAction::triggered, this, &DrillMode::next);
    connect(leave_, &QAction::triggered, this, &DrillMode::leave);

    button_->setObjectName(QStringLiteral("bNext"));
    auto* texts = new ui::Texts(window);
    texts->add([this] {
        start_->setText(tr("Тренировка…"));
        next_->setText(tr("Дальше"));
        leave_->setText(tr("Прервать тренировку"));
        button_->setText(tr("Дальше"));
        button_->setToolTip(tr("Следующий вопрос тренировки (Пробел)"));
        title_ = TfMain::title();
    });
    button_->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
    connect(button_, &QPushButton::clicked, this, &DrillMode::next);
    // below the options, wherever they are placed
    connect(rows_, &OptionRows::laidOut, this, [this] {
        if (session_.drillRunning())
            placeButton();
    });

    connect(&session_, &session::Session::drillChanged, this, &DrillMode::changed);
    connect(&session_, &session::Session::drillEnded, this, &DrillMode::ended);
    // the title follows a change of language, after the window's own
    connect(texts, &ui::Texts::retranslated, this, &DrillMode::changed);
    // The dialog opens with the settings of the last drill started here; cancelling gives no
    // settings, and askAndStart() then does nothing.
    ask_ = [this]() -> std::optional<session::DrillSettings> {
        DrillDialog dialog(last_, window_);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.settings();
    };
    // Brings the actions, button and title into line with the session from the start.
    changed();
}

void DrillMode::askAndStart() {
    if (!start_->isEnabled())
        return;
    if (const auto settings = ask_())
        start(*settings);
}

void DrillMode::start(const session::DrillSettings& settings) {
    // Checked here too, since the summary's repeat comes straight to start() without passing the
    // action.
    if (!available_)
        return;
    // Kept before the set-up runs, for the next dialog and for a repeat from the summary.
    last_ = settings;
    setUp_([&] { session_.startDrill(settings); });
}

void DrillMode::next() {
    // The action is enabled only once the current question is answered, so this also keeps an
    // unanswered question from being skipped.
    if (!next_->isEnabled())
        return;
    setUp_([this] { session_.nextDrillQuestion(); });
}

void DrillMode::leave() {
    session_.leaveDrill();
}

void DrillMode::setAvailable(bool available) {
    available_ = available;
    changed();
}

// The one place that sets these states. Leaving depends only on a running drill, so it stays
// possible while starting is unavailable.
void DrillMode::changed() {
    const auto& run = session_.runningDrill();
    start_->setEnabled(available_);
    leave_->setEnabled(run.has_value());
    next_->setEnabled(run && run->drill.currentAnswered());
    button_->setEnabled(next_->isEnabled());
    button_->setVisible(run.has_value());
    if (run) {
        // Placed anew and raised, so that the option rows in the same box do not cover it.
        placeButton();
        button_->raise();
    }
    // the program's name last, as the desktop shows it after any window's own title
    window_->setWindowTitle(run ? tr("Тренировка %1 из %2 — %3")
                                      .arg(run->drill.index())
                                      .arg(run->drill.count())
                                      .arg(title_)
                                : title_);
}

void DrillMode::placeButton() {
    // in the box's lower right corner, below the last option's text where it fits
    int top = answers_->height() - kEdge - kButtonHeight;
    // Rows are numbered from 1, so memo(count()) is the last one; bottom() is its last pixel row,
    // hence the + 1.
    if (rows_->count() > 0) {
        const QLabel* last = rows_->memo(rows_->count());
        top = std::max(top, last->geometry().bottom() + 1);
    }
    // The height shrinks to the room left, but not under 16. In a box 200 high the top is 172 and
    // the height 23; if the last option ends at 180, the top moves to 181, 14 pixels remain and
    // the button gets 16.
    const int height = std::max(std::min(kButtonHeight, answers_->height() - kEdge - top), 16);
    button_->setGeometry(answers_->width() - kEdge - kButtonWidth, top, kButtonWidth, height);
}

void DrillMode::ended(const session::DrillRun& run) {
    // An earlier summary goes first, so only the latest drill's is open.
    delete summary_;
    summary_ = new DrillSummary(run, window_);
    summary_->setAttribute(Qt::WA_DeleteOnClose);
    connect(summary_, &DrillSummary::again, this, [this] {
        window_->activateWindow();
        start(last_);
    });
    connect(summary_, &DrillSummary::mistakes, this, &DrillMode::mistakes);
    summary_->show();
}

void DrillMode::mistakes() {
    window_->activateWindow();
    QString said;
    // The function refers to a local variable, so the runner must call it before returning. The
    // refusal is announced only after the set-up is over; if the function is not run, the text
    // stays empty and nothing is said.
    setUp_([&] {
        const session::Choice c = session_.mistakesFromLastDrill();
        if (!c.setUp)
            said = c.message;
    });
    if (!said.isEmpty())
        emit message(said);
}
