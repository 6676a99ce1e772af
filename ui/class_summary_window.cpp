/*
 * Shows a teacher the class's summary as tabs of sortable tables and a plot of days, with export
 * to CSV and PDF. Both constructors settle status_ first; build() then makes either a refusal with
 * a close button or the whole window, and ends in refresh(). refresh() reads the summary, fill()
 * puts it into the models, and countMastered() works out the last column of the learners' table on
 * a thread, which showMastered() writes in later. summary_ is the state shared by the tables, the
 * double clicks and the export, and rows are traced back to it through kSourceRow.
 */
#include "ui/class_summary_window.h"

#include "ui/accessible_names.h"

#include "class/report_export.h"
#include "class/report_words.h"
#include "session/journal_words.h"
#include "ui/days_plot.h"
#include "ui/exam_result_window.h"
#include "ui/save_dialog.h"
#include "ui/statistics_window.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Sorting goes by this value and not by the text shown, so a figure with a numeric key sorts as a
// number: 9 before 10, where texts would put "10" first.
constexpr int kSortRole = Qt::UserRole;
constexpr int kSourceRow = Qt::UserRole + 1; // on column 0: the row's place in the summary
const char* const kTitle = QT_TRANSLATE_NOOP("ClassSummaryWindow", "Сводка класса");

// The tables whose texts (the findings') wrap, and whose rows take their height from them.
bool wraps(int tab) {
    return tab == classroom::kFindingsTab || tab == classroom::kConfusionsTab;
}

QTableView* tableView(bool wrap, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(wrap);
    view->setSortingEnabled(true);
    return view;
}

// A head of several words over a column of figures, its first word over
// the rest, so the figures' columns stay narrow and the findings get the room.
QString twoLines(QString head) {
    // A head of ten characters or fewer stays on one line, and so does a longer one without a
    // space. Only the first space becomes a line break, so a head of three words still takes two
    // lines.
    const qsizetype space = head.indexOf(QLatin1Char(' '));
    if (head.size() > 10 && space > 0)
        head[space] = QLatin1Char('\n');
    return head;
}

} // namespace

ClassSummaryWindow::ClassSummaryWindow(const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent), report_(std::make_unique<classroom::ClassReport>(db)) {
    status_ = report_->check();
    build();
}

ClassSummaryWindow::ClassSummaryWindow(const QString& conninfo, const QString& password,
                                       QWidget* parent)
    : QDialog(parent) {
    auto connected = classroom::ClassReport::connect(conninfo, password);
    status_ = connected.status;
    // Moved whatever the status is; the methods that query test report_ for null before using it.
    report_ = std::move(connected.value);
    build();
}

// The counting thread also writes its result into mastered_, so it has to end before the members
// are destroyed.
ClassSummaryWindow::~ClassSummaryWindow() {
    if (counting_)
        counting_->wait(); // it reads through a copy of the report's connection
}

void ClassSummaryWindow::build() {
    setObjectName(QStringLiteral("classSummary"));
    setWindowTitle(tr(kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* close = new QPushButton(tr("Закрыть"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // A refused login gets no tabs, tables or first refresh(); showEvent() tells this case by
    // tabs_ being null.
    if (!status_.ok()) {
        showRefusal();
        layout->addWidget(line_, 1);
        layout->addWidget(close, 0, Qt::AlignRight);
        resize(480, 160);
        return;
    }

    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("madeLine"));
    tabs_ = new QTabWidget(this);
    // a table first seen takes its widths now: its rows follow them
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* view = qobject_cast<QTableView*>(tabs_->widget(index)); view && view->wordWrap())
            view->resizeRowsToContents();
    });
    // An empty summary gives the titles, heads and column rules without any query; the rows come
    // with refresh() at the end.
    const std::vector<classroom::ReportTable> heads = classroom::reportTables({});
    for (const classroom::ReportTable& t : heads) {
        // The days' page adds nothing to tables_ and models_, which are looked up by tab number.
        // It has to be the last tab: a table after it would be found one place off.
        if (&t == &heads[classroom::kDaysTab]) {
            plotPage_ = new QWidget;
            new QVBoxLayout(plotPage_);
            tabs_->addTab(plotPage_, t.title);
            continue;
        }
        const int tab = static_cast<int>(&t - heads.data());
        auto* model = new QStandardItemModel(0, static_cast<int>(t.headers.size()), this);
        QStringList labels;
        for (int c = 0; c < t.headers.size(); ++c)
            labels << (t.textColumns.contains(c) ? t.headers[c] : twoLines(t.headers[c]));
        model->setHorizontalHeaderLabels(labels);
        auto* proxy = new QSortFilterProxyModel(this);
        // The proxy sorts and the model keeps the summary's order, so a row number from the view
        // is not a row of the model. sourceRow() translates it.
        proxy->setSourceModel(model);
        proxy->setSortRole(kSortRole);
        proxy->setSortLocaleAware(true);
        QTableView* view = tableView(wraps(tab), this);
        view->setModel(proxy);
        QHeaderView* header = view->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Has to follow the call for all sections, which would overwrite it, and setModel(),
        // without which the section does not exist yet.
        header->setSectionResizeMode(t.wideColumn, QHeaderView::Stretch);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // rows as tall as their wrapped texts, whenever the columns change width
        if (wraps(tab))
            connect(header, &QHeaderView::sectionResized, view,
                    [view] { view->resizeRowsToContents(); });
        tables_.push_back(view);
        models_.push_back(model);
        tabs_->addTab(view, t.title);
    }
    table(classroom::kLearnersTab)->setObjectName(QStringLiteral("learnersTable"));
    table(classroom::kFindingsTab)->setObjectName(QStringLiteral("findingsTable"));
    table(classroom::kConfusionsTab)->setObjectName(QStringLiteral("confusionsTable"));
    table(classroom::kChartRowsTab)->setObjectName(QStringLiteral("chartRowsTable"));
    table(classroom::kTestsTab)->setObjectName(QStringLiteral("testsTable"));
    ui::nameViewsByTabs(tabs_);
    connect(table(classroom::kLearnersTab), &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) {
                // The index is the view's, sorted as the teacher left it; learnerStatistics()
                // finds the learner behind it. It returns null when there is no such row or the
                // query failed, and in the second case has already said why.
                if (StatisticsWindow* w = learnerStatistics(index.row())) {
                    w->setAttribute(Qt::WA_DeleteOnClose);
                    w->show();
                }
            });
    connect(table(classroom::kTestsTab), &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) {
                if (ExamResultWindow* w = testTable(index.row())) {
                    w->setAttribute(Qt::WA_DeleteOnClose);
                    w->show();
                }
            });

    auto* again = new QPushButton(tr("Обновить"), this);
    connect(again, &QPushButton::clicked, this, &ClassSummaryWindow::refresh);
    auto* exportButton = new QPushButton(tr("Экспорт…"), this);
    auto* formats = new QMenu(exportButton);
    // Copied into both actions' lambdas, since this local is gone by the time a format is chosen.
    // The suffix names the file and also decides in exportTo() between PDF and CSV.
    auto save = [this](const QString& suffix, const QString& filter) {
        ui::saveFile(this, tr("Экспорт сводки класса"), tr("сводка класса.") + suffix, suffix,
                     filter, [this, suffix](const QString& path) {
                         return exportTo(path, suffix == QLatin1String("pdf"));
                     });
    };
    connect(formats->addAction(QStringLiteral("CSV…")), &QAction::triggered, this,
            [save] { save(QStringLiteral("csv"), QStringLiteral("CSV (*.csv)")); });
    connect(formats->addAction(QStringLiteral("PDF…")), &QAction::triggered, this,
            [save] { save(QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)")); });
    exportButton->setMenu(formats);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(again);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addWidget(line_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    // wide enough for a learner's weakest findings beside the figures, on any screen it fits
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Nine tenths of the free screen, up to 1100 by 660: a free area of 1000 by 700 gives 900 by
    // 630, while one of 1920 by 1040 gives the full size.
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(1100, 660);
    resize(std::min(1100, room.width()), std::min(660, room.height()));
    refresh();
}

void ClassSummaryWindow::showRefusal() {
    if (!line_) {
        line_ = new QLabel(this);
        line_->setObjectName(QStringLiteral("refusal"));
        line_->setWordWrap(true);
    }
    line_->setText(words::reportRefused(status_));
}

// The tables stand in tab order, the days' plot last.
QTableView* ClassSummaryWindow::table(classroom::Tab tab) const {
    // Null for the days' tab and for a number past the tables, so callers that walk over all tabs
    // can skip it.
    const auto i = static_cast<std::size_t>(tab);
    return tab == classroom::kDaysTab || i >= tables_.size() ? nullptr : tables_[i];
}

bool ClassSummaryWindow::refresh() {
    if (!report_)
        return false;
    // One moment serves the summary, the count of what is mastered and the date in the line above
    // the tabs, so the three agree.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    waitForMastered(); // the one still counting is for the summary being replaced
    classroom::Reported<classroom::ClassSummary> got =
        report_->summary(now, classroom::shippedKeyRows(), classroom::ClassReport::Mastered::Later);
    // A failed reading leaves the earlier summary, its date and its tables as they were.
    if (!got.status.ok()) {
        tell(words::reportRefused(got.status));
        return false;
    }
    summary_ = std::move(got.value);
    madeMs_ = now;
    // Reset before fill(), which leaves the last column blank while this is false. The count
    // starts after fill(), since its result is written into rows that must already be there.
    masteredShown_ = false;
    fill();
    countMastered(now);
    return true;
}

// Every first answer of the class replayed: seconds at a million answers,
// so on a thread of its own while the window shows the rest.
void ClassSummaryWindow::countMastered(qint64 nowMs) {
    // Only the name crosses to the thread: a Qt database connection belongs to the thread that
    // opened it, so the count works through a copy made there. mastered_ is read again once the
    // thread has ended.
    const QString connection = report_->connectionName();
    counting_ = QThread::create([this, connection, nowMs] {
        mastered_ = classroom::ClassReport::masteredOnCopy(connection, nowMs);
    });
    QThread* thread = counting_;
    thread->setParent(this);
    // Connected before start(), so that even a very short count is not missed. With the window as
    // context the lambda runs on the window's thread, where the table may be changed.
    connect(thread, &QThread::finished, this, [this, thread] {
        // Say refresh() waits for thread A and starts B: A's signal, still queued, arrives when
        // counting_ is B, and must neither clear it nor show B's result early.
        if (thread != counting_)
            return; // already shown by waitForMastered()
        counting_ = nullptr;
        thread->deleteLater();
        showMastered();
    });
    thread->start(QThread::LowPriority);
}

bool ClassSummaryWindow::waitForMastered() {
    if (QThread* thread = counting_) {
        // Cleared before the result is shown, so the finished signal that is still queued for this
        // thread finds a different pointer and does nothing.
        counting_ = nullptr;
        thread->wait();
        thread->deleteLater();
        showMastered();
    }
    // With no count running this is the status of the last one.
    return mastered_.status.ok();
}

void ClassSummaryWindow::showMastered() {
    if (masteredShown_)
        return;
    // Set before anything is shown: the box for a failure runs its own event loop, and a second
    // call during it returns at once. After a failure the column stays blank.
    masteredShown_ = true;
    if (!mastered_.status.ok()) {
        tell(words::reportRefused(mastered_.status));
        return;
    }
    // Matched by name; a learner the count does not mention keeps the value the summary came with.
    for (classroom::LearnerLine& l : summary_.learners)
        if (const auto it = mastered_.value.find(l.name); it != mastered_.value.end())
            l.mastered = it->second;
    const classroom::ReportTable learners =
        std::move(classroom::reportTables(summary_)[classroom::kLearnersTab]);
    QStandardItemModel* model = models_[classroom::kLearnersTab];
    // The count is the last column, as fill() also takes it to be; a column added after it would
    // receive these texts instead.
    const int column = static_cast<int>(learners.headers.size()) - 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Rows are the model's, in the summary's order, whatever sorting the view shows, so the
        // same number fits both sides.
        const auto source = static_cast<std::size_t>(row);
        if (source >= learners.rows.size())
            break;
        const classroom::ReportCell& cell = learners.rows[source].back();
        QStandardItem* item = model->item(row, column);
        item->setText(cell.text);
        item->setData(cell.key ? QVariant(*cell.key) : QVariant(cell.text), kSortRole);
    }
}

void ClassSummaryWindow::fill() {
    const std::vector<classroom::ReportTable> tables = classroom::reportTables(summary_);
    QString line = tr("Учеников: %1 · на %2")
                       .arg(summary_.learners.size())
                       .arg(QDateTime::fromMSecsSinceEpoch(madeMs_).toString(
                           QStringLiteral("dd.MM.yyyy HH:mm")));
    // the server holds more tests than the tab reads: said where the teacher looks
    const QString cut =
        summary_.testsCut ? words::reportTestsCut(classroom::kTestCount) : QString();
    if (!cut.isEmpty())
        line += QStringLiteral(" · ") + cut;
    line_->setText(line);
    // An empty text also clears what an earlier, longer summary left on the tab and the table.
    tabs_->setTabToolTip(classroom::kTestsTab, cut);
    if (QTableView* tests = table(classroom::kTestsTab))
        tests->setAccessibleDescription(cut);
    for (int tab = 0; tab < static_cast<int>(tables.size()); ++tab) {
        const classroom::ReportTable& t = tables[static_cast<std::size_t>(tab)];
        QTableView* view = table(static_cast<classroom::Tab>(tab));
        if (!view)
            continue;
        QStandardItemModel* model = models_[static_cast<std::size_t>(tab)];
        model->removeRows(0, model->rowCount());
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            QList<QStandardItem*> items;
            for (const classroom::ReportCell& cell : t.rows[r]) {
                auto* item = new QStandardItem(cell.text);
                // A cell with a key sorts by it, one without by its text, compared by the locale's
                // rules.
                item->setData(cell.key ? QVariant(*cell.key) : QVariant(cell.text), kSortRole);
                if (!cell.key && !wraps(tab))
                    item->setToolTip(cell.text);
                items << item;
            }
            if (tab == classroom::kLearnersTab && !masteredShown_) {
                items.back()->setText(QString()); // "Освоено" still being counted
                // An empty value, so that the blank cells do not sort by figures that are not
                // counted yet.
                items.back()->setData(QVariant(), kSortRole);
            }
            // Travels with the row through sorting; sourceRow() reads it from column 0.
            items.front()->setData(static_cast<int>(r), kSourceRow);
            model->appendRow(items);
        }
        // After all rows are in. Each refresh returns to the table's own order, whatever column
        // the teacher had sorted by.
        view->sortByColumn(t.sortColumn, t.order);
        // a learner's weakest findings a line each, cut where too long: a
        // class to scroll through, the whole text in the cell's tooltip
        if (wraps(tab) || tab == classroom::kLearnersTab)
            view->resizeRowsToContents();
    }
    // The plot is made anew from the summary's days and not updated; the old widget goes once
    // control is back in the event loop.
    if (plot_)
        plot_->deleteLater();
    plot_ = daysPlot(summary_.days, palette());
    plot_->setParent(plotPage_);
    plotPage_->layout()->addWidget(plot_);
}

void ClassSummaryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!tabs_)
        return;
    layout()->activate(); // the columns take their widths before the rows their heights
    if (auto* view = qobject_cast<QTableView*>(tabs_->currentWidget()); view && view->wordWrap())
        view->resizeRowsToContents();
}

int ClassSummaryWindow::sourceRow(classroom::Tab tab, int row) const {
    const QTableView* view = table(tab);
    if (!view || row < 0 || row >= view->model()->rowCount())
        return -1;
    // The index goes through the proxy, so the data is that of the row shown. If sorting has put
    // the summary's fifth learner on top, row 0 gives 4.
    return view->model()->index(row, 0).data(kSourceRow).toInt();
}

StatisticsWindow* ClassSummaryWindow::learnerStatistics(int row) {
    const int source = sourceRow(classroom::kLearnersTab, row);
    if (source < 0 || !report_)
        return nullptr;
    const QString name = summary_.learners[static_cast<std::size_t>(source)].name;
    // Asked of the server at the moment of the click, so the figures can be newer than the row
    // that was clicked.
    const auto got = report_->learnerStatistics(name, QDateTime::currentMSecsSinceEpoch());
    if (!got.status.ok()) {
        tell(words::reportRefused(got.status));
        return nullptr;
    }
    // A second query; if either fails no window is made, and the box gives the reason of the one
    // that failed.
    const auto mastery = report_->learnerMastery(name, QDateTime::currentMSecsSinceEpoch());
    if (!mastery.status.ok()) {
        tell(words::reportRefused(mastery.status));
        return nullptr;
    }
    return new StatisticsWindow(got.value, tr("Статистика — %1").arg(exam::plainName(name)), this,
                                &mastery.value);
}

ExamResultWindow* ClassSummaryWindow::testTable(int row) {
    const int source = sourceRow(classroom::kTestsTab, row);
    if (source < 0 || !report_)
        return nullptr;
    // Valid until refresh() replaces summary_; the answers are fetched here because the summary's
    // line is what the query is asked with.
    const classroom::TestLine& test = summary_.tests[static_cast<std::size_t>(source)];
    const auto got = report_->testAnswers(test);
    if (!got.status.ok()) {
        tell(words::reportRefused(got.status));
        return nullptr;
    }
    return new ExamResultWindow(classroom::testResult(test, got.value), this,
                                ExamResultWindow::Reader::Teacher);
}

bool ClassSummaryWindow::exportTo(const QString& path, bool asPdf) {
    waitForMastered(); // never a file with "Освоено" still to come
    // Written from the summary on the screen without reading the server again, so the PDF's date
    // is the time it was made and not of the export. Rows go out in the summary's order, not as
    // sorted in the view.
    const std::vector<classroom::ReportTable> tables = classroom::reportTables(summary_);
    const journal::Status s =
        asPdf ? classroom::writeSummaryPdf(path, tables, QDateTime::fromMSecsSinceEpoch(madeMs_))
              : classroom::writeSummaryCsv(path, tables).status;
    if (!s)
        tell(words::fileNotWritten(s, path));
    // ui::saveFile() gets this result after the teacher has been told of a failure.
    return bool(s);
}

void ClassSummaryWindow::tell(const QString& text) {
    QMessageBox::warning(this, tr(kTitle), text);
}
