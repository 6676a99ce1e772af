/*
 * Turns the caption boxes drawn on the chart into inputs: the learner types a figure, Enter sends
 * it to the session, and the field shows the verdict. The menu action switches the mode; the
 * fields are made on first need, laid over the picture and scaled with it. They are visible only
 * while the mode is on and the разбор is closed. A new question empties them, while switching the
 * mode off merely hides them, so answers survive until the next set-up. Fields are stored by the
 * figure's enum value but walked in the sheet's order, and kCaptionFigure translates between the
 * two.
 */
#include "ui/figures_mode.h"

#include "chart/explanation.h"
#include "chart/layout.h"
#include "session/session.h"
#include "ui/chart_view.h"
#include "ui/explanation_mode.h"
#include "ui/guard.h"
#include "ui/texts.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace {

// On the sheet's white paper, whatever the window's look: dark enough for
// 4.5:1 as text, and told apart by their signs as well.
const QColor kRight(0x00, 0x6B, 0x3C);
const QColor kWrong(0xB0, 0x3A, 0x00);

// The caption fields in the sheet's order (chart::kCaptions) and the figure each holds.
constexpr quiz::Figure kCaptionFigure[] = {
    quiz::Figure::Mean, quiz::Figure::Yin,   quiz::Figure::Yang,     quiz::Figure::UpperLower,
    quiz::Figure::Left, quiz::Figure::Right, quiz::Figure::LeftRight};

// Enter checks the value here and goes no further: the window would take it
// for "Выбрать вопрос".
class FigureInput : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    // May stay empty: keyPressEvent tests it first, since calling an empty std::function throws.
    std::function<void()> onEnter;

  protected:
    // Qt asks the focused widget with ShortcutOverride before it fires a shortcut, and a line edit
    // accepts that for printable keys. Leaving the event ignored lets the shortcut run. Only
    // enabled actions attached to the window itself count; with such an action disabled, its key
    // types as usual.
    bool event(QEvent* event) override {
        // the window's shortcuts (Space for "Дальше" among them) win over typing
        if (event->type() == QEvent::ShortcutOverride) {
            const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
            for (const QAction* a : window()->actions())
                if (a->isEnabled() && a->shortcuts().contains(keys)) {
                    event->ignore();
                    return true;
                }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (onEnter)
                onEnter();
            // An accepted key event isn't passed on to the parent widgets.
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

// One caption box as an input: the value typed, and beside it ✓ or ✗ (with
// the right value after a second miss), the box framed in the verdict's colour.
class FigureField : public QWidget {
  public:
    enum class State { Open, Right, Wrong };

    explicit FigureField(QWidget* parent)
        : QWidget(parent), input(new FigureInput(this)), mark(new QLabel(this)) {
        // paper-like in every look: the fields are part of the sheet
        QPalette paper = palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
            paper.setColor(role, Qt::white);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
            paper.setColor(role, Qt::black);
        setPalette(paper);
        input->setFrame(false);
        input->setAlignment(Qt::AlignCenter);
        // Up to three digits on each side of a comma or a point, with no sign or exponent. An
        // empty field and a lone comma pass too, so check() still has to test the conversion.
        input->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^\\d{0,3}([.,]\\d{0,3})?$")), input));
        mark->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont bold; // only the weight of its own: the size follows the field's
        bold.setBold(true);
        mark->setFont(bold);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        layout->addWidget(input, 1);
        layout->addWidget(mark);
        // a click anywhere in the field, on its mark too, types into it
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusProxy(input);
        setFocusPolicy(Qt::ClickFocus);
    }

    // The one place where state, mark and read-only flag change together. check() takes read-only
    // to mean already answered right, so going back to Open must unlock the input as well. Open
    // gets the wrong colour, which doesn't show because its text is empty.
    void setState(State s, const QString& text) {
        state = s;
        QPalette p = mark->palette();
        p.setColor(QPalette::WindowText, s == State::Right ? kRight : kWrong);
        mark->setPalette(p);
        mark->setText(text);
        input->setReadOnly(s == State::Right);
        // The frame is painted from the state, so the field itself needs a repaint, not just its
        // label.
        update();
    }

    FigureInput* input;
    QLabel* mark;
    State state = State::Open;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const QColor frame = state == State::Right   ? kRight
                             : state == State::Wrong ? kWrong
                                                     : QColor(0x55, 0x55, 0x55);
        p.setPen(QPen(frame, state == State::Open ? 1 : 2));
        // Half a pixel inwards, because a rectangle drawn at the full size would put its right and
        // bottom lines outside the widget.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

FiguresMode::FiguresMode(session::Session& session, QWidget* window, QMenu* menu, ChartView* chart,
                         ExplanationMode* explanation)
    : QObject(window), session_(session), window_(window), chart_(chart) {
    action_ = menu->addAction(QString());
    (new ui::Texts(window))->add([this] { action_->setText(tr("Вычислить показатели")); });
    action_->setObjectName(QStringLiteral("actionFigures"));
    action_->setCheckable(true);
    connect(action_, &QAction::toggled, this, &FiguresMode::setOn);
    // Both names_ and the fields are filled by walking the captions, so there must be one caption
    // for each figure.
    static_assert(chart::kCaptions.size() == quiz::kFigures.size());
    for (std::size_t i = 0; i < chart::kCaptions.size(); ++i)
        names_[i] = chart::captionLabel(static_cast<int>(i)).chopped(1); // without its colon
    chart_->installEventFilter(this);
    connect(&session_, &session::Session::questionSetUp, this, &FiguresMode::reset);
    // The mode stays on while the разбор is open; its fields come back with their contents when it
    // closes.
    connect(explanation, &ExplanationMode::openChanged, this, [this](bool open) {
        explanationOpen_ = open;
        showFields();
    });
}

// Const because the const accessors reach it through fieldOf(), so asking for a field creates all
// of them even with the mode off. Later calls return at once.
void FiguresMode::makeFields() const {
    if (made_)
        return;
    made_ = true;
    for (std::size_t i = 0; i < chart::kCaptions.size(); ++i) {
        const quiz::Figure figure = kCaptionFigure[i];
        auto* f = new FigureField(chart_);
        f->setObjectName(QStringLiteral("figure_%1")
                             .arg(QLatin1String(quiz::figureKey(figure).data(),
                                                qsizetype(quiz::figureKey(figure).size()))));
        f->input->setAccessibleName(names_[i]);
        auto* self = const_cast<FiguresMode*>(this);
        f->input->onEnter = [self, figure] { self->check(figure); };
        // Hidden explicitly, or a field made before the chart is first shown would appear together
        // with it.
        f->hide();
        fields_[static_cast<std::size_t>(figure)] = f;
    }
}

FigureField* FiguresMode::fieldOf(quiz::Figure figure) const {
    makeFields();
    return fields_[static_cast<std::size_t>(figure)];
}

QLineEdit* FiguresMode::input(quiz::Figure figure) const {
    return fieldOf(figure)->input;
}

QLabel* FiguresMode::mark(quiz::Figure figure) const {
    return fieldOf(figure)->mark;
}

QWidget* FiguresMode::field(quiz::Figure figure) const {
    return fieldOf(figure);
}

void FiguresMode::setOn(bool on) {
    if (on_ == on)
        return;
    // Set before the action is updated: setChecked() emits toggled, which calls setOn() again, and
    // that inner call must find nothing to change.
    on_ = on;
    action_->setChecked(on);
    if (on) {
        makeFields();
        place();
    }
    showFields();
    if (on && !explanationOpen_)
        fields_[static_cast<std::size_t>(quiz::Figure::Mean)]->input->setFocus();
}

// Turns the mode off before disabling its action. Making it available again doesn't turn it back
// on.
void FiguresMode::setAvailable(bool available) {
    if (!available)
        setOn(false);
    action_->setEnabled(available);
}

void FiguresMode::showFields() {
    if (!made_)
        return; // none to show or hide yet
    for (FigureField* f : fields_)
        f->setVisible(on_ && !explanationOpen_);
}

void FiguresMode::reset() {
    if (!made_)
        return; // nothing typed yet
    for (FigureField* f : fields_) {
        if (f->state == FigureField::State::Open && f->input->text().isEmpty())
            continue; // nothing typed: a set-up costs nothing here
        f->input->clear();
        f->setState(FigureField::State::Open, QString());
    }
}

// Works only on a field not yet answered right; a wrong one stays editable and can be tried again.
// Empty or unreadable input returns before the session is asked, so it leaves the mark as it was.
void FiguresMode::check(quiz::Figure figure) {
    FigureField* f = fieldOf(figure);
    QString text = f->input->text().trimmed();
    if (text.isEmpty() || f->input->isReadOnly())
        return;
    bool ok = false;
    const double typed = text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return;
    ui::guarded(window_, [&] {
        const session::FigureOutcome out = session_.derive(figure, typed);
        const QString value =
            QLocale(QLocale::Russian).toString(out.value, 'f', quiz::decimals(figure));
        // a ratio typed upside down is named as such
        const QString wrong = out.verdict.inverted ? tr("✗ наоборот") : QStringLiteral("✗");
        if (out.verdict.ok)
            f->setState(FigureField::State::Right, QStringLiteral("✓"));
        else
            f->setState(FigureField::State::Wrong,
                        out.verdict.reveal ? QStringLiteral("%1 %2").arg(wrong, value) : wrong);
        f->mark->setAccessibleName(
            out.verdict.ok ? tr("верно")
            : out.verdict.inverted
                ? (out.verdict.reveal ? tr("неверно: отношение перевернуто, верно %1").arg(value)
                                      : tr("неверно: отношение перевернуто"))
            : out.verdict.reveal ? tr("неверно, верно %1").arg(value)
                                 : tr("неверно"));
        if (!out.verdict.ok)
            return;
        // on to the next field still open, in the sheet's order
        std::size_t at = 0;
        // Has no bound of its own: the figure must be listed in kCaptionFigure.
        while (kCaptionFigure[at] != figure)
            ++at;
        // Starts one past the current field and wraps round: from Yang, at index 2, it tries 3, 4,
        // 5, 6, 0, 1. Fields marked wrong count as still open. When all the others are right, the
        // focus stays put.
        for (std::size_t k = 1; k < fields_.size(); ++k) {
            FigureField* next =
                fields_[static_cast<std::size_t>(kCaptionFigure[(at + k) % fields_.size()])];
            if (next->state != FigureField::State::Right) {
                next->input->setFocus();
                break;
            }
        }
    });
}

// Needs the fields to exist already. Captions are given in the sheet's own units, so positions and
// sizes are scaled by the picture's share of the sheet and shifted by its corner.
void FiguresMode::place() {
    const QRectF picture = chart_->pictureRect();
    if (picture.isEmpty())
        return;
    const double sx = picture.width() / chart::kWidth, sy = picture.height() / chart::kHeight;
    QFont font = chart_->font();
    // The text follows the height, but never below 8 pixels: at a scale of 1.5 it is 17, at 0.5 it
    // is 8 instead of 6.
    font.setPixelSize(std::max(8, qRound(11 * sy)));
    for (std::size_t i = 0; i < chart::kCaptions.size(); ++i) {
        const chart::Caption& c = chart::kCaptions[i];
        FigureField* f = fields_[static_cast<std::size_t>(kCaptionFigure[i])];
        f->setFont(font);
        f->setGeometry(QRectF(picture.x() + (c.x + chart::kCaptionBoxOffset) * sx,
                              picture.y() + c.y * sy, chart::kCaptionBoxWidth * sx,
                              chart::kCaptionHeight * sy)
                           .toRect());
    }
}

bool FiguresMode::eventFilter(QObject* watched, QEvent* event) {
    // Resizes while the mode is off can be skipped, because setOn() places the fields anew. The
    // event is passed on, so the chart still handles it.
    if (watched == chart_ && event->type() == QEvent::Resize && on_)
        place();
    return QObject::eventFilter(watched, event);
}
