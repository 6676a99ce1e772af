#include "ui/option_rows.h"

#include "content/content.h"
#include "ui/texts.h"
#include "ui/theme.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <cmath>

namespace {

// Text keeps 4.5:1 against its background; marks and frames 3:1.
constexpr double kTextContrast = 4.5;
constexpr double kMarkContrast = 3.0;

} // namespace

// The option's radio button, its mark drawn in the palette's text colour on
// the text field's colour, so it stands out on a light and a dark palette
// alike, whatever the style would draw.
class OptionRadio : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRectF mark =
            QRectF(style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this))
                .adjusted(1.5, 1.5, -1.5, -1.5);
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor back = palette().color(QPalette::Window);
        const QColor ink = ui::legible(palette().color(group, QPalette::WindowText), back,
                                       kMarkContrast, palette().color(QPalette::WindowText));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(palette().color(group, QPalette::Base));
        p.drawEllipse(mark);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(mark.center(), mark.width() / 4, mark.height() / 4);
        }
    }
};

// The frame around the row whose mark has the keyboard focus: the palette's
// highlight where it stands out from the window, its text colour otherwise.
class FocusFrame : public QWidget {
  public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("optionFocusFrame"));
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const QColor back = palette().color(QPalette::Window);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::legible(palette().color(QPalette::Highlight), back, kMarkContrast,
                                  palette().color(QPalette::WindowText)),
                      2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
};

// The margin under a row's radio mark: the digit key that checks the row, in
// the palette's quieter text colour, and under it the разбор's mark.
class RowMargin : public QWidget {
  public:
    RowMargin(const QString& key, QWidget* parent) : QWidget(parent), key_(key) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setMark(const QString& mark) {
        mark_ = mark;
        update();
    }
    const QString& shownMark() const { return mark_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int line = fontMetrics().height();
        // quieter than the text, yet still legible as text
        p.setPen(ui::legible(palette().color(QPalette::Disabled, QPalette::WindowText),
                             palette().color(QPalette::Window), kTextContrast,
                             palette().color(QPalette::WindowText)));
        p.drawText(QRect(0, 0, width(), line), Qt::AlignHCenter | Qt::AlignTop, key_);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(0, line, width(), height() - line), Qt::AlignHCenter | Qt::AlignTop,
                   mark_);
    }

  private:
    QString key_;
    QString mark_;
};

OptionRows::OptionRows(QGroupBox* box, std::function<int()> outerWidth)
    : QObject(box), box_(box), outerWidth_(std::move(outerWidth)), frame_(new FocusFrame(box)) {
    box_->installEventFilter(this);
    // the rows' names in the new words when the language changes
    (new ui::Texts(box))->add([this] {
        for (int slot = 1; slot <= count(); ++slot)
            nameRow(slot);
    });
}

void OptionRows::nameRow(int slot) {
    const Row& row = rows_[static_cast<std::size_t>(slot - 1)];
    const QString text = row.memo->text();
    row.radio->setAccessibleName(
        text.isEmpty() ? tr("Вариант %1, клавиша %2").arg(slot).arg(slot % 10)
                       : tr("Вариант %1, клавиша %2: %3").arg(slot).arg(slot % 10).arg(text));
    if (row.struck)
        row.radio->setAccessibleDescription(tr("Вычеркнут подсказкой: ") + text);
}
OptionRows::~OptionRows() {
    clear();
}

void OptionRows::clear() {
    pressed_ = nullptr;
    frame_->hide();
    // taken out first: deleting a focused mark moves the focus, which looks at the rows
    const std::vector<Row> gone = std::move(rows_);
    rows_.clear();
    for (const Row& row : gone) {
        delete row.radio;
        delete row.memo;
        delete row.margin;
    }
}

void OptionRows::destroy(std::vector<quiz::TCtrlInfo>& rows) {
    clear();
    for (quiz::TCtrlInfo& info : rows)
        info.Radio = info.Memo = nullptr;
}

void OptionRows::BuildOptionRows(std::vector<quiz::TCtrlInfo>& rows) {
    clear();
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        auto* radio = new OptionRadio(box_);
        radio->installEventFilter(this);

        // A word-wrapped label serves as the read-only, borderless text box:
        // it shows the whole finding in the box's own colours (the palette's
        // text on the window colour, so it stays readable on a dark theme)
        // and is far lighter to build than an editor.
        auto* memo = new QLabel(box_);
        memo->setWordWrap(true);
        memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        memo->setTextFormat(Qt::PlainText);
        memo->setTextInteractionFlags(Qt::NoTextInteraction);
        memo->setCursor(Qt::PointingHandCursor);
        memo->setProperty("tag", i);
        memo->installEventFilter(this);

        // Keys 1..9 and 0 check rows 1..10.
        auto* margin = new RowMargin(QString::number((i + 1) % 10), box_);
        connect(radio, &QRadioButton::toggled, this, &OptionRows::checkedChanged);

        rows[static_cast<std::size_t>(i)].Radio = radio;
        rows[static_cast<std::size_t>(i)].Memo = memo;
        rows_.push_back({radio, memo, margin});
        nameRow(i + 1); // its number and key; its text joins the name once set
    }
    layOut();
    for (const Row& row : rows_) {
        row.radio->show();
        row.memo->show();
        row.margin->show();
    }
    frame_->raise();
}

QWidget* OptionRows::focusFrame() const {
    return frame_;
}

int OptionRows::focusedSlot() const {
    for (int s = 1; s <= count(); ++s)
        if (radio(s)->hasFocus())
            return s;
    return 0;
}

void OptionRows::focus() {
    if (rows_.empty())
        return;
    const int checked = checkedSlot();
    radio(checked ? checked : 1)->setFocus(Qt::OtherFocusReason);
}

void OptionRows::placeFrame() {
    const int s = focusedSlot();
    if (s == 0) {
        frame_->hide();
        return;
    }
    const Row& row = rows_[static_cast<std::size_t>(s - 1)];
    const QRect around = row.radio->geometry()
                             .united(row.memo->geometry())
                             .united(row.margin->geometry())
                             .adjusted(-2, -2, 2, 2)
                             .intersected(box_->rect());
    frame_->setGeometry(around);
    frame_->raise();
    frame_->show();
}

void OptionRows::layOut() {
    const int columns = 1;
    const int n = count();
    const int w = box_->width() / columns;
    const int h = n > 0 ? box_->height() / n : 0;
    const int memoHeight = static_cast<int>(std::floor(2.0 * h / 3.0 - 3.0));
    int i = 0;
    for (int k = 0; k < columns; ++k) {
        for (int j = 0; j < n; ++j, ++i) {
            // the first row sits 15 pixels lower than the pattern of the others
            const int top = j == 0 ? j * h + 20 : j * h + 5;
            const Row& row = rows_[static_cast<std::size_t>(i)];
            row.radio->setGeometry(k * w + 2, top, box_->width() - 5,
                                   row.radio->sizeHint().height());
            const int memoLeft = k * w + 22;
            row.memo->setGeometry(memoLeft, top, outerWidth_() - box_->x() - memoLeft - 15,
                                  std::max(memoHeight, 0));
            // the margin left of the text, under the radio mark
            const int below = top + row.radio->sizeHint().height();
            row.margin->setGeometry(k * w + 2, below, 18,
                                    std::max(0, std::min(2 * row.margin->fontMetrics().height() + 2,
                                                         top + memoHeight - below)));
        }
    }
    placeFrame();
    emit laidOut();
}

void OptionRows::appendText(int slot, const std::string& cp1251) {
    const QString text = content::findingText(cp1251);
    QLabel* m = memo(slot);
    m->setText(m->text().isEmpty() ? text : m->text() + QLatin1Char('\n') + text);
    nameRow(slot);
    radio(slot)->setAccessibleDescription(text);
}

void OptionRows::setText(int slot, const QString& text) {
    if (slot < 1 || slot > count() || memo(slot)->text() == text)
        return;
    memo(slot)->setText(text);
    nameRow(slot);
    radio(slot)->setAccessibleDescription(text);
    layOut();
}

void OptionRows::applyFont(Row& row) {
    // only the weight and the strike of its own; nothing set: the box's font
    QFont font;
    if (row.bold)
        font.setBold(true);
    if (row.struck)
        font.setStrikeOut(true);
    row.memo->setFont(row.bold || row.struck ? font : QFont());
}

void OptionRows::showVerdict(int rightSlot, int checkedSlot) {
    clearVerdict();
    for (int s = 1; s <= count(); ++s) {
        Row& row = rows_[static_cast<std::size_t>(s - 1)];
        if (s == rightSlot) {
            row.bold = true;
            applyFont(row);
            row.margin->setMark(QStringLiteral("✓"));
        } else if (s == checkedSlot) {
            row.margin->setMark(QStringLiteral("✗"));
        }
    }
}

void OptionRows::clearVerdict() {
    for (Row& row : rows_) {
        row.bold = false;
        applyFont(row);
        row.margin->setMark(QString());
    }
}

void OptionRows::strike(int slot) {
    if (slot < 1 || slot > count())
        return;
    Row& row = rows_[static_cast<std::size_t>(slot - 1)];
    row.struck = true;
    applyFont(row);
    nameRow(slot);
}

bool OptionRows::struck(int slot) const {
    return rows_[static_cast<std::size_t>(slot - 1)].struck;
}

QString OptionRows::markOf(int slot) const {
    return rows_[static_cast<std::size_t>(slot - 1)].margin->shownMark();
}

int OptionRows::checkedSlot() const {
    for (int s = 1; s <= count(); ++s)
        if (isChecked(s))
            return s;
    return 0;
}

void OptionRows::check(int slot) {
    if (slot < 1 || slot > count())
        return;
    radio(slot)->setChecked(true);
    if (focusedSlot() > 0) // the focus frame follows the key to the row it checked
        radio(slot)->setFocus(Qt::OtherFocusReason);
}

bool OptionRows::isChecked(int slot) const {
    return radio(slot)->isChecked();
}

void OptionRows::MemoClick(QObject* memo) {
    const int j = memo->property("tag").toInt();
    if (j < 0 || j >= count())
        return;
    QRadioButton* r = rows_[static_cast<std::size_t>(j)].radio;
    if (r->isChecked()) {
        // a checked radio button of a group cannot be cleared while exclusive
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    } else {
        r->setChecked(true);
    }
}

bool OptionRows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_) {
        // rows that would fall outside a shrunken box follow it, by the same formulas
        if (event->type() == QEvent::Resize && !rows_.empty())
            layOut();
        return false;
    }
    if (qobject_cast<QRadioButton*>(watched)) {
        // a mark: only its focus matters here, for the frame
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            placeFrame();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressed_ = watched;
        return true;
    case QEvent::MouseButtonDblClick:
        // the second press of a double-click: the pair toggles once, as one click
        pressed_ = nullptr;
        return true;
    case QEvent::MouseButtonRelease: {
        // a click is a press and a release on the same text
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click =
            mouse->button() == Qt::LeftButton && pressed_ == watched &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        pressed_ = nullptr;
        if (click)
            MemoClick(watched);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
