#include "ui/option_rows.h"

#include "content/content.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include <cmath>

OptionRows::OptionRows(QGroupBox* box, std::function<int()> outerWidth)
    : QObject(box), box_(box), outerWidth_(std::move(outerWidth)) {}

OptionRows::~OptionRows() {
    clear();
}

void OptionRows::clear() {
    for (const Row& row : rows_) {
        delete row.radio;
        delete row.memo;
    }
    rows_.clear();
}

void OptionRows::destroy(std::vector<quiz::TCtrlInfo>& rows) {
    clear();
    for (quiz::TCtrlInfo& info : rows)
        info.Radio = info.Memo = nullptr;
}

void OptionRows::BuildOptionRows(std::vector<quiz::TCtrlInfo>& rows) {
    const int columns = 1;
    const int n = static_cast<int>(rows.size());
    const int w = box_->width() / columns;
    const int h = n > 0 ? box_->height() / n : 0;
    const int memoHeight = static_cast<int>(std::floor(2.0 * h / 3.0 - 3.0));
    clear();
    int i = 0;
    for (int k = 0; k < columns; ++k) {
        for (int j = 0; j < n; ++j, ++i) {
            // the first row sits 15 pixels lower than the pattern of the others
            const int top = j == 0 ? j * h + 20 : j * h + 5;

            auto* radio = new QRadioButton(box_);
            radio->setGeometry(k * w + 2, top, box_->width() - 5, radio->sizeHint().height());
            radio->setAccessibleName(tr("Вариант ответа %1").arg(i + 1));

            // A word-wrapped label serves as the read-only, borderless text
            // box: it shows the whole finding in the box's own colour and is
            // far lighter to build than an editor.
            auto* memo = new QLabel(box_);
            const int memoLeft = k * w + 22;
            memo->setGeometry(memoLeft, top, outerWidth_() - box_->x() - memoLeft - 15,
                              std::max(memoHeight, 0));
            memo->setWordWrap(true);
            memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            memo->setTextFormat(Qt::PlainText);
            memo->setTextInteractionFlags(Qt::NoTextInteraction);
            memo->setCursor(Qt::PointingHandCursor);
            QPalette pal = memo->palette();
            pal.setColor(QPalette::WindowText, Qt::black);
            memo->setPalette(pal);
            memo->setProperty("tag", i);
            memo->installEventFilter(this);

            radio->show();
            memo->show();
            rows[static_cast<std::size_t>(i)].Radio = radio;
            rows[static_cast<std::size_t>(i)].Memo = memo;
            rows_.push_back({radio, memo});
        }
    }
}

void OptionRows::appendText(int slot, const std::string& cp1251) {
    const QString text = content::fromWindows1251(cp1251);
    QLabel* m = memo(slot);
    m->setText(m->text().isEmpty() ? text : m->text() + QLatin1Char('\n') + text);
    radio(slot)->setAccessibleDescription(text);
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
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        MemoClick(watched);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
