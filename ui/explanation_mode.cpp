/*
 * Shows and hides the explanation of the current question in three places at once: marks on the
 * chart, the verdict on the options and text in the panel. open() and close() switch the state,
 * and refresh() works out the content afresh from the session's quiz and the checked option, so it
 * also serves a changed option or language. The session's questionSetUp signal closes it, so marks
 * do not stay over the next question.
 */
#include "ui/explanation_mode.h"

#include "chart/explanation_overlay.h"
#include "content/chart_sources.h"
#include "content/fresh_chart.h"
#include "session/session.h"
#include "ui/chart_view.h"
#include "ui/explanation_panel.h"
#include "ui/option_rows.h"
#include "ui/texts.h"
#include "ui/theme.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

ExplanationMode::ExplanationMode(session::Session& session, QMainWindow* window, QMenu* menu,
                                 ChartView* chart, OptionRows* rows)
    : QObject(window), session_(session), chart_(chart), rows_(rows),
      panel_(new ExplanationPanel(window)) {
    menu->addSeparator();
    toggle_ = menu->addAction(QString());
    toggle_->setObjectName(QStringLiteral("actionExplain"));
    toggle_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    toggle_->setCheckable(true);
    afterAnswer_ = menu->addAction(QString());
    afterAnswer_->setObjectName(QStringLiteral("actionExplainAfterAnswer"));
    afterAnswer_->setCheckable(true);
    escape_ = new QAction(this);
    escape_->setShortcut(QKeySequence(Qt::Key_Escape));
    // Enabled while the explanation is open, so that Esc is not taken from the window at other
    // times.
    escape_->setEnabled(false);
    window->addAction(toggle_); // the shortcut works while the menu is closed
    window->addAction(escape_);
    auto* texts = new ui::Texts(window);
    texts->add([this] {
        toggle_->setText(tr("Разбор"));
        afterAnswer_->setText(tr("Разбор после ответа"));
    });
    // the разбор on the screen, in the new language
    connect(texts, &ui::Texts::retranslated, this, [this] {
        if (open_)
            refresh();
    });

    // triggered is not emitted by setChecked(), so the setChecked() calls in open() and close() do
    // not lead back here.
    connect(toggle_, &QAction::triggered, this, [this](bool on) { on ? open() : close(); });
    connect(escape_, &QAction::triggered, this, &ExplanationMode::close);
    connect(panel_, &ExplanationPanel::closedByUser, this, [this] {
        if (open_)
            close();
    });
    // a different option checked: what it would need is said at once
    connect(rows_, &OptionRows::checkedChanged, this, [this] {
        if (open_)
            refresh();
    });
    connect(&session_, &session::Session::questionSetUp, this, &ExplanationMode::questionSetUp);
}

void ExplanationMode::open() {
    // answered() comes this way too, so the automatic opening also respects setAvailable(false).
    if (!toggle_->isEnabled())
        return;
    open_ = true;
    openedSinceSetUp_ = true;
    toggle_->setChecked(true);
    escape_->setEnabled(true);
    refresh();
    emit openChanged(true);
}

void ExplanationMode::close() {
    if (!open_)
        return;
    // Cleared first: a checkedChanged or closedByUser arriving during the steps below finds it
    // false and does nothing.
    open_ = false;
    toggle_->setChecked(false);
    escape_->setEnabled(false);
    chart_->setOverlay({});
    rows_->clearVerdict();
    panel_->hide();
    emit openChanged(false);
}

void ExplanationMode::questionSetUp() {
    close();
    // close() leaves this flag alone, so it still tells that the explanation was opened after it
    // is closed again; a new question resets it.
    openedSinceSetUp_ = false;
}

void ExplanationMode::answered() {
    if (afterAnswer_->isChecked())
        open();
}

void ExplanationMode::setAvailable(bool available) {
    if (!available)
        close();
    toggle_->setEnabled(available);
}

void ExplanationMode::refresh() {
    const quiz::Quiz& quiz = session_.quiz();
    const int checked = rows_->checkedSlot();
    // Slots count from 1 and the list from 0: slot 3 reads element 2. With nothing checked the
    // slot is 0 and chosen is -1.
    const int chosen =
        checked > 0 ? quiz.CtrlInfos()[static_cast<std::size_t>(checked - 1)].FindingNo : -1;
    const content::FreshChart* drawn = session_.drawnChart();
    const chart::Explanation e = drawn ? content::explainFresh(*drawn, chosen)
                                       : content::explainChart(quiz.question(), chosen);
    // Painting happens later, so the function holds its own copy of e. The contrast is looked up
    // at each painting, and a change shows with the next repaint.
    chart_->setOverlay([e](QPainter& p, const QRectF& picture) {
        overlay::paint(p, e, picture, ui::highContrast() ? overlay::kStrongInks : overlay::kInks);
    });
    rows_->showVerdict(quiz.CorrectSlot(), checked);
    panel_->showText(e.text);
}
