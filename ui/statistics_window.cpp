/*
 * Turns one set of journal statistics into a dialog of tabs, with a mastery page when one is
 * given. The constructor builds the pages in a fixed order, adds them as tabs, then names the
 * tabs. The figures are filled in once and not refreshed. Texts that depend on the language are
 * set by functions registered with `texts_`, which runs them at once and again when the language
 * changes, so what a function touches must exist before it is added. Table cells carry a sort key
 * apart from their text.
 */
#include "ui/statistics_window.h"

#include "ui/accessible_names.h"

#include "chart/explanation.h"
#include "chart/layout.h"
#include "content/chart_sources.h"
#include "journal/journal.h"
#include "journal/mastery.h"
#include "quiz/quiz.h"
#include "ui/days_plot.h"
#include "ui/mastery_page.h"
#include "ui/texts.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

// No answers give a dash, which also avoids dividing by zero. The 100.0 makes the division a
// floating one: 2 of 3 gives 67 %.
QString percent(int right, int answers) {
    return answers ? QStringLiteral("%1 %").arg(qRound(100.0 * right / answers))
                   : QStringLiteral("—");
}

QString duration(double seconds) {
    // Rounded to whole minutes before the split into hours, so 3599 seconds become 60 minutes and
    // show as 1 hour 0 minutes, not as 60 minutes.
    const int minutes = qRound(seconds / 60);
    return minutes >= 60 ? QCoreApplication::translate("StatisticsWindow", "%1 ч %2 мин")
                               .arg(minutes / 60)
                               .arg(minutes % 60)
                         : QCoreApplication::translate("StatisticsWindow", "%1 мин").arg(minutes);
}

// A read-only table cell.
QTableWidgetItem* item(const QString& text) {
    auto* it = new QTableWidgetItem(text);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// Sorts numerically by the value kept in Qt::UserRole, where there is one.
class SortItem : public QTableWidgetItem {
  public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        // As text "10" would come before "9"; by their keys 9 comes first. When either cell has no
        // key, the base class compares them.
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        if (a.isValid() && b.isValid())
            return a.toDouble() < b.toDouble();
        return QTableWidgetItem::operator<(other);
    }
};

// The key is separate from the text, so a cell can show a dash, a percentage or a date and still
// sort by its number.
QTableWidgetItem* sortable(const QString& text, double key) {
    auto* it = new SortItem(text);
    it->setData(Qt::UserRole, key);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// Its headers are set, and set again, in the language in use.
QTableWidget* table(int columns, QWidget* parent) {
    // Starts with no rows. The page builders pass no parent, as the tab widget takes the table
    // over when it is added as a tab.
    auto* t = new QTableWidget(0, columns, parent);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setWordWrap(true);
    // The first column takes the width left over and wraps its long texts; the others are as wide
    // as their contents.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columns; ++c)
        t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return t;
}

} // namespace

// Takes the statistics as of now. The empty title tells the other constructor that they are the
// learner's own.
StatisticsWindow::StatisticsWindow(const journal::Journal& journal, QWidget* parent,
                                   const journal::Mastery* mastery)
    : StatisticsWindow(journal.statistics(QDateTime::currentMSecsSinceEpoch()), QString(), parent,
                       mastery) {}

// `tabs_` and `texts_` are made before the body runs, since the page builders register with
// `texts_` while they build. `s` is needed only during construction by the text functions' data:
// they capture copies of the figures they show again.
StatisticsWindow::StatisticsWindow(const journal::Statistics& s, const QString& title,
                                   QWidget* parent, const journal::Mastery* mastery)
    : QDialog(parent), tabs_(new QTabWidget(this)), texts_(new ui::Texts(this)) {
    setObjectName(QStringLiteral("statisticsWindow"));
    // the learner's own statistics by the window's own title, in the language in use
    if (title.isEmpty())
        texts_->add([this] { setWindowTitle(tr("Статистика")); });
    else
        setWindowTitle(title);
    // Place 1 is held for the mastery page and stays null without one. The order must match
    // `names` below.
    QWidget* pages[] = {summaryPage(s), nullptr, findingsPage(s), confusionsPage(s), rowsPage(s)};
    if (mastery)
        pages[1] = mastery_ = new MasteryPage(*mastery);
    for (QWidget* page : pages)
        if (page)
            tabs_->addTab(page, QString());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Added after the tabs, because add() runs the function at once and it sets the texts of tabs
    // that must be there.
    texts_->add([this, buttons] {
        const char* const names[] = {QT_TR_NOOP("Сводка"), QT_TR_NOOP("Освоение"),
                                     QT_TR_NOOP("Заключения"), QT_TR_NOOP("Путаница"),
                                     QT_TR_NOOP("Ряды карты")};
        int tab = 0;
        // `i` walks the names and `tab` the tabs present. Without mastery, name 1 is skipped and
        // name 2 goes to tab 1; with it the two run level.
        for (int i = 0; i < 5; ++i)
            if (i != 1 || mastery_)
                tabs_->setTabText(tab++, tr(names[i]));
        buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
        // the tables are named by their tabs: again in the new words
        for (int i = 0; i < tabs_->count(); ++i) {
            // findChildren does not return the page itself, and the findings, confusions and rows
            // pages are themselves tables, so such a page is put in by hand.
            QWidget* page = tabs_->widget(i);
            QList<QAbstractItemView*> views = page->findChildren<QAbstractItemView*>();
            if (auto* view = qobject_cast<QAbstractItemView*>(page))
                views.prepend(view);
            for (QAbstractItemView* view : views)
                view->setAccessibleName(QString());
        }
        ui::nameViewsByTabs(tabs_);
    });
    buttons->button(QDialogButtonBox::Close)
        ->setIcon(QIcon()); // the word alone, legible in any look
    // The Close button has the reject role, so its press arrives as `rejected`.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    resize(760, 540);
    ui::nameViewsByTabs(tabs_); // every tab's, whichever page added it
}

// Lays out three periods under a heading row: names in column 0, then answers, share right and
// time. The labels start without a parent and get the page as theirs once the grid joins its
// layout.
QWidget* StatisticsWindow::summaryPage(const journal::Statistics& s) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout;
    QLabel* heads[] = {new QLabel, new QLabel, new QLabel};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(heads[c], 0, c + 1);
    // The text function below names these rows by position, so the order today, week, all must
    // stay the same in both places.
    const std::pair<QLabel*, journal::Summary> rows[] = {
        {new QLabel, s.today}, {new QLabel, s.week}, {new QLabel, s.all}};
    // Counts and percentages read alike in each language and are set once. Durations contain
    // translated units, so their labels are kept here to be filled again.
    QLabel* durations[3] = {};
    int r = 1;
    for (const auto& [name, sum] : rows) {
        grid->addWidget(name, r, 0);
        grid->addWidget(new QLabel(QString::number(sum.answers)), r, 1);
        grid->addWidget(new QLabel(percent(sum.right, sum.answers)), r, 2);
        // Grid row 0 holds the headings, so `r` starts at 1 and the label for row 1 is
        // durations[0].
        grid->addWidget(durations[r - 1] = new QLabel, r, 3);
        ++r;
    }
    // The arrays are captured by value: the function runs again after this method has returned and
    // `s` may be gone.
    texts_->add([heads, rows, durations] {
        heads[0]->setText(QStringLiteral("<b>%1</b>").arg(tr("Ответов")));
        heads[1]->setText(QStringLiteral("<b>%1</b>").arg(tr("Верно")));
        heads[2]->setText(QStringLiteral("<b>%1</b>").arg(tr("Время")));
        rows[0].first->setText(tr("Сегодня"));
        rows[1].first->setText(tr("7 дней"));
        rows[2].first->setText(tr("Всего"));
        for (int i = 0; i < 3; ++i)
            durations[i]->setText(duration(rows[i].second.seconds));
    });
    QWidget* view = daysPlot(s.days, palette());

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    // each figure's first check on a chart, as the answers count their first ones
    auto* figures = new QLabel;
    // The figures are copied into the function for the same reason.
    texts_->add([figures, f = s.figures] {
        figures->setText(tr("Показатели: %1 из %2 верно").arg(f.right).arg(f.checked));
    });
    figures->setObjectName(QStringLiteral("figuresLine"));
    layout->addWidget(figures);
    layout->addWidget(view, 1);
    return page;
}

// Makes a row for each known finding rather than each recorded one, so a finding never asked still
// appears, with zeros and dashes.
QWidget* StatisticsWindow::findingsPage(const journal::Statistics& s) {
    findings_ = table(4, nullptr);
    texts_->add([this] {
        findings_->setHorizontalHeaderLabels(
            {tr("Заключение"), tr("Задано"), tr("Верно"), tr("Последний раз")});
    });
    findings_->setObjectName(QStringLiteral("findingsTable"));
    // Keyed by finding number for the lookup below; of two entries with one number the later would
    // stand.
    std::map<int, journal::FindingStat> byLine;
    for (const journal::FindingStat& f : s.byFinding)
        byLine[f.finding] = f;
    // Dates keep the Russian locale and one fixed pattern whatever language the window is in.
    const QLocale ru(QLocale::Russian);
    for (const chart::FindingPattern& p : content::patterns().findings) {
        const auto it = byLine.find(p.line);
        const journal::FindingStat f =
            it == byLine.end() ? journal::FindingStat{p.line, 0, 0, 0} : it->second;
        const int r = findings_->rowCount();
        findings_->insertRow(r);
        findings_->setItem(r, 0, item(p.text.trimmed()));
        findings_->setItem(r, 1, sortable(QString::number(f.asked), f.asked));
        // never asked sorts after every asked one
        findings_->setItem(
            r, 2, sortable(percent(f.right, f.asked), f.asked ? double(f.right) / f.asked : 2.0));
        // The key is the time itself, so dates sort by time and not by their day digits. A finding
        // with no time has key 0 and comes before the dated ones in ascending order.
        findings_->setItem(r, 3,
                           sortable(f.lastMs ? ru.toString(QDateTime::fromMSecsSinceEpoch(f.lastMs),
                                                           QStringLiteral("dd.MM.yyyy HH:mm"))
                                             : QStringLiteral("—"),
                                    static_cast<double>(f.lastMs)));
    }
    // Switched on after the rows are filled: with sorting on, setting a cell in the sorted column
    // could move its row, and the cells that follow would land in another one.
    findings_->setSortingEnabled(true);
    // By share right: 1 of 4 has key 0.25 and precedes 3 of 4 with 0.75. A share is at most 1, so
    // the key 2.0 puts the never asked last.
    findings_->sortItems(2, Qt::AscendingOrder); // weakest first
    return findings_;
}

QWidget* StatisticsWindow::confusionsPage(const journal::Statistics& s) {
    confusions_ = table(3, nullptr);
    texts_->add([this] {
        confusions_->setHorizontalHeaderLabels(
            {tr("Верное заключение"), tr("Выбрано вместо него"), tr("Раз")});
    });
    confusions_->setObjectName(QStringLiteral("confusionsTable"));
    // Both of the first two columns hold finding texts, so they share the spare width.
    confusions_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (const journal::Confusion& c : s.confusions) {
        const int r = confusions_->rowCount();
        confusions_->insertRow(r);
        confusions_->setItem(r, 0, item(content::findingTextOfLine(c.finding).trimmed()));
        confusions_->setItem(r, 1, item(content::findingTextOfLine(c.chosen).trimmed()));
        confusions_->setItem(r, 2, sortable(QString::number(c.count), c.count));
    }
    // Enabling also sorts at once by the header's present sort column. The two finding columns
    // compare as text, the count as a number.
    confusions_->setSortingEnabled(true);
    return confusions_;
}

// Charges the misses of a finding to each chart row its key uses. A finding asked 5 times and
// right 3 times, with rows 2 and 4 in its key, adds 2 to both, so the column can add up to more
// than the misses made.
QWidget* StatisticsWindow::rowsPage(const journal::Statistics& s) {
    rows_ = table(2, nullptr);
    texts_->add([this] {
        rows_->setHorizontalHeaderLabels(
            {tr("Ряд карты"), tr("Ошибок в вопросах с этим рядом в ключе")});
    });
    rows_->setObjectName(QStringLiteral("rowsTable"));
    int misses[chart::kRows] = {};
    for (const journal::FindingStat& f : s.byFinding) {
        const chart::FindingPattern& p = content::patterns().forChart(f.finding);
        // A row counts when either of its two cells is in the key, and once when both are.
        for (int row0 = 0; row0 < chart::kRows; ++row0)
            if (p.key[chart::cellOf(row0, 0)] || p.key[chart::cellOf(row0, 1)])
                misses[row0] += f.asked - f.right;
    }
    for (int row0 = 0; row0 < chart::kRows; ++row0) {
        rows_->insertRow(row0);
        // Rows count from 0 here and from 1 in rowName. Sorting is still off, so `row0` is also
        // the row's place in the table.
        rows_->setItem(row0, 0, item(chart::rowName(row0 + 1)));
        rows_->setItem(row0, 1, sortable(QString::number(misses[row0]), misses[row0]));
    }
    rows_->setSortingEnabled(true);
    // Most misses first.
    rows_->sortItems(1, Qt::DescendingOrder);
    return rows_;
}
