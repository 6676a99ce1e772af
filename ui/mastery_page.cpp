/*
 * Shows how well the findings are remembered: a summary bar, a sortable table and a learning
 * curve, all filled once from the journal::Mastery passed in. Cells carry numbers beside their
 * text: Qt::UserRole holds the sort key, and the next role the finding or the state. The function
 * registered with Texts writes the translated texts from these numbers, and a double click uses
 * them to emit drillRequested().
 */
#include "ui/mastery_page.h"

#include "content/chart_sources.h"
#include "ui/curve_plot.h"
#include "ui/texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sorts by the value kept in Qt::UserRole.
class SortItem : public QTableWidgetItem {
  public:
    SortItem(const QString& text, double key) : QTableWidgetItem(text) {
        setData(Qt::UserRole, key);
        setFlags(flags() & ~Qt::ItemIsEditable);
    }
    // Compares numbers, not texts: as text "100 %" would come before "20 %".
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

} // namespace

QString MasteryPage::stateName(memory::State state) {
    switch (state) {
    case memory::State::Mastered:
        return tr("освоено");
    case memory::State::Learning:
        return tr("учится");
    case memory::State::Forgetting:
        return tr("забывается");
    // New shares the return below with any value outside the enumeration.
    case memory::State::New:
        break;
    }
    return tr("не начато");
}

MasteryPage::MasteryPage(const journal::Mastery& m, QWidget* parent)
    : QWidget(parent), summary_(new QLabel(this)), bar_(new QProgressBar(this)),
      table_(new QTableWidget(0, 6, this)) {
    setObjectName(QStringLiteral("masteryPage"));
    const int total = static_cast<int>(m.findings.size());
    summary_->setObjectName(QStringLiteral("masteredLine"));
    bar_->setObjectName(QStringLiteral("masteredBar"));
    bar_->setRange(0, total);
    bar_->setValue(m.mastered);
    table_->setObjectName(QStringLiteral("masteryTable"));
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 6; ++c)
        table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    const QLocale ru(QLocale::Russian);
    for (const journal::MasteryLine& f : m.findings) {
        const int r = table_->rowCount();
        table_->insertRow(r);
        const bool seen = f.reviews > 0;
        // The key is the position in m.findings, so sorting by this column restores the order
        // given there.
        auto* name = new SortItem(content::findingTextOfLine(f.finding).trimmed(), r);
        // Sorting moves rows, so the finding's number travels with the row; the row index alone no
        // longer identifies it.
        name->setData(Qt::UserRole + 1, f.finding);
        table_->setItem(r, 0, name);
        // the states in the order a learner works through them
        const int rank[] = {0, 1, 3, 2}; // New, Learning, Mastered, Forgetting
        // The state's value is the index into rank: Forgetting, at index 3, gets 2 and sorts ahead
        // of Mastered, at index 2, which gets 3. Reordering the enumeration means reordering the
        // array.
        auto* state = new SortItem(QString(), rank[static_cast<int>(f.state)]);
        // The item starts without text; the function given to Texts names the state from this
        // number.
        state->setData(Qt::UserRole + 1, static_cast<int>(f.state));
        table_->setItem(r, 1, state);
        // The share is shown rounded but sorted exactly: 0.873 reads "87 %" and keeps 0.873 as its
        // key. A finding without reviews shows a dash and gets -1, below every real share.
        table_->setItem(
            r, 2,
            new SortItem(seen ? QStringLiteral("%1 %").arg(qRound(100 * f.retrievability))
                              : QStringLiteral("—"),
                         seen ? f.retrievability : -1));
        // Dates sort by their Julian day, a number in the low millions today, so 1e12 puts
        // findings with no review at the end of an ascending order.
        table_->setItem(r, 3,
                        new SortItem(seen ? ru.toString(f.due, QStringLiteral("dd.MM.yyyy"))
                                          : QStringLiteral("—"),
                                     seen ? double(f.due.toJulianDay()) : 1e12));
        table_->setItem(r, 4, new SortItem(QString::number(f.reviews), f.reviews));
        // A negative median means there is none: it shows as a dash and sorts after the real
        // times.
        table_->setItem(r, 5,
                        new SortItem(f.medianSeconds >= 0 ? ru.toString(f.medianSeconds, 'f', 1)
                                                          : QStringLiteral("—"),
                                     f.medianSeconds >= 0 ? f.medianSeconds : 1e9));
    }
    // Switched on only once the table is filled. With sorting active, setting a cell could move
    // its row, and the remaining cells for r would land in another one.
    table_->setSortingEnabled(true);
    table_->sortItems(2, Qt::AscendingOrder); // the least remembered first, new ones on top
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The number is read from column 0 whichever cell was clicked, since only that column
        // stores the finding.
        emit drillRequested(table_->item(row, 0)->data(Qt::UserRole + 1).toInt());
    });
    curve_ = learningPlot(m.curve, palette());
    auto* goal = new QLabel(this);
    (new ui::Texts(this))->add([this, goal, mastered = m.mastered, total, retention = m.retention] {
        // The figures used here were captured as copies, because this function runs again at a
        // language change, when the caller's m may be gone.
        summary_->setText(tr("Освоено %1 из %2").arg(mastered).arg(total));
        bar_->setFormat(tr("%v из %m"));
        table_->setHorizontalHeaderLabels({tr("Заключение"), tr("Состояние"), tr("Помнится"),
                                           tr("Повторить"), tr("Ответов"), tr("Медиана, с")});
        for (int r = 0; r < table_->rowCount(); ++r) {
            QTableWidgetItem* state = table_->item(r, 1);
            state->setText(
                stateName(static_cast<memory::State>(state->data(Qt::UserRole + 1).toInt())));
        }
        table_->setToolTip(tr("Двойной щелчок — тренировка по этому заключению"));
        goal->setText(tr("Цель повторения: помнить %1 %").arg(qRound(100 * retention)));
    });
    goal->setObjectName(QStringLiteral("retentionLine"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(summary_);
    top->addWidget(bar_, 1);
    top->addWidget(goal);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addWidget(curve_, 1);
}
