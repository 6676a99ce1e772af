/*
 * Presents the chart to Qt's accessibility layer as a table of cells with no widgets behind them.
 * A factory wraps a ChartView in a ChartTable, which makes each ChartCell when it is first asked
 * for, registers it with QAccessible and keeps its id in cells_. Cells store only their position
 * and a pointer back to the table; texts and numbers are looked up in the ChartReading at every
 * query, so nothing needs refreshing when the chart changes. Such a change arrives through the
 * teller set in installAccessibility and leaves as events from cellsChanged.
 */
#include "ui/chart_table.h"

#include "chart/layout.h"
#include "ui/chart_reading.h"
#include "ui/chart_view.h"

namespace {

// The product of these two must stay equal to the size of cells_ in the header, 24, because cellAt
// indexes that array with them.
constexpr int kRows = ChartReading::kRows;
constexpr int kColumns = ChartReading::kColumns;

// One cell of the chart's table: its reading and class as its name, its
// reading as its value.
class ChartCell : public QAccessibleInterface,
                  public QAccessibleTableCellInterface,
                  public QAccessibleValueInterface {
  public:
    ChartCell(const ChartTable* table, int row, int column)
        : table_(table), row_(row), column_(column) {}

    bool isValid() const override { return table_->isValid(); }
    // No QObject stands behind a cell, so Qt cannot find it by object; it is reached through the
    // id that cellAt registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return const_cast<ChartTable*>(table_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const ChartReading* reading = table_->reading();
        if (!reading)
            return {};
        const ChartReading::Cell c = reading->cell(row_, column_);
        switch (t) {
        case QAccessible::Name:
            return c.label + QStringLiteral(": ") + c.value;
        case QAccessible::Value:
        case QAccessible::Description:
            return c.value;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return table_->cellRect(row_, column_); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = table_->state().invisible;
        return s;
    }
    // Each static_cast matters: with several bases the subobjects lie at different addresses, and
    // the caller turns the void* straight back into the interface it asked for.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    // Headers are not cells of their own here; their texts come from the table's columnDescription
    // and rowDescription.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return const_cast<ChartTable*>(table_); }

    // QAccessibleValueInterface: the reading, read only
    QVariant currentValue() const override {
        const ChartReading* reading = table_->reading();
        // Without a reading the result is an invalid QVariant, which differs from a reading of 0.
        return reading ? QVariant(reading->cell(row_, column_).reading) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 200.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

  private:
    // Not owned. The pointer stays good because the table's destructor deletes the cells it
    // registered.
    const ChartTable* table_;
    int row_;
    int column_;
};

QAccessibleInterface* chartTableFactory(const QString& className, QObject* object) {
    // Qt offers the class names of an object up its inheritance chain, so a subclass of ChartView
    // matches too. This name check is also what lets cellRect cast the widget to ChartView.
    if (className == QLatin1String("ChartView") && object && object->isWidgetType())
        return new ChartTable(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void ChartTable::installAccessibility() {
    // The initializer of a static local runs once, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(chartTableFactory);
        ChartReading::setTableTeller([](QObject* chart) {
            if (auto* table =
                    dynamic_cast<ChartTable*>(QAccessible::queryAccessibleInterface(chart)))
                table->cellsChanged();
        });
        return true;
    }();
    (void)installed;
}

ChartTable::ChartTable(QWidget* chart) : QAccessibleWidget(chart, QAccessible::Table) {}

ChartTable::~ChartTable() {
    // An id of 0 marks a cell that was never asked for. The others belong to QAccessible's cache
    // and would outlive the table, with a dangling table_, if not deleted here.
    for (QAccessible::Id id : cells_)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

void* ChartTable::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::Role ChartTable::role() const {
    return QAccessible::Table;
}

// Searched for at each call, not cached, so the result is null while the chart has no ChartReading
// as a direct child. The table then has 0 rows and 0 columns, and only the child widgets remain.
ChartReading* ChartTable::reading() const {
    return widget()->findChild<ChartReading*>(QString(), Qt::FindDirectChildrenOnly);
}

QString ChartTable::text(QAccessible::Text t) const {
    if (t == QAccessible::Description) {
        if (const ChartReading* r = reading())
            return r->description();
    }
    return QAccessibleWidget::text(t);
}

int ChartTable::rowCount() const {
    return reading() ? kRows : 0;
}

int ChartTable::columnCount() const {
    return reading() ? kColumns : 0;
}

int ChartTable::childCount() const {
    // the cells, then the widgets on the chart (the figures' fields)
    return rowCount() * columnCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface* ChartTable::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // A reference into the mutable array, so the id assigned below is kept for the next call.
    // Slots run row by row: row 5, column 1 is slot 5 * 2 + 1 = 11.
    QAccessible::Id& id = cells_[static_cast<std::size_t>(row * kColumns + column)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new ChartCell(this, row, column));
    return QAccessible::accessibleInterface(id);
}

// Must stay the inverse of indexOfChild. With 24 cells, index 7 is row 3, column 1, and index 25
// is widget 1. A negative index gives a negative row or column, which cellAt answers with null.
QAccessibleInterface* ChartTable::child(int index) const {
    const int cells = rowCount() * columnCount();
    if (index >= cells)
        return QAccessibleWidget::child(index - cells);
    return cellAt(index / kColumns, index % kColumns);
}

int ChartTable::indexOfChild(const QAccessibleInterface* child) const {
    // The table is compared as well, since a cell of another table would otherwise get an index
    // here. The const_cast is needed because tableCellInterface is not a const method.
    if (const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface())
        if (cell->table() == this)
            return cell->rowIndex() * kColumns + cell->columnIndex();
    const int widget = QAccessibleWidget::indexOfChild(child);
    return widget < 0 ? -1 : rowCount() * columnCount() + widget;
}

QAccessibleInterface* ChartTable::childAt(int x, int y) const {
    if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y))
        return w;
    for (int i = 0; i < rowCount() * columnCount(); ++i)
        if (cellRect(i / kColumns, i % kColumns).contains(x, y))
            return child(i);
    return nullptr;
}

QString ChartTable::columnDescription(int column) const {
    const ChartReading* r = reading();
    return r ? r->columnHeader(column) : QString();
}

QString ChartTable::rowDescription(int row) const {
    const ChartReading* r = reading();
    return r ? r->rowHeader(row) : QString();
}

// Gives an empty rectangle when there is no picture or the row is out of range; any column but 0
// takes the lower band.
QRect ChartTable::cellRect(int row, int column) const {
    // the row's band in its block, across the picture, in the view's scale
    const auto* view = static_cast<const ChartView*>(widget());
    const QRectF picture = view->pictureRect();
    if (picture.isEmpty() || row < 0 || row >= kRows)
        return {};
    const chart::Band band = column == 0 ? chart::kChartRows[static_cast<std::size_t>(row)].upper
                                         : chart::kChartRows[static_cast<std::size_t>(row)].lower;
    // Bands are in the layout's units, and bottom counts as part of the band, hence the + 1 below.
    // At twice the layout's height, a band from 10 to 19 starts 20 pixels below the picture's top
    // and is 20 high.
    const double sy = picture.height() / chart::kHeight;
    const QRect local(int(picture.left()), int(picture.top() + band.top * sy), int(picture.width()),
                      int((band.bottom - band.top + 1) * sy));
    return QRect(view->mapToGlobal(local.topLeft()), local.size());
}

// Cells not made yet are skipped: they will read the current values when first asked. A cell's
// name contains its value, so a name change announces a new reading. Cell events carry the
// interface, the description event the widget.
void ChartTable::cellsChanged() {
    for (QAccessible::Id id : cells_) {
        if (!id)
            continue;
        QAccessibleEvent name(QAccessible::accessibleInterface(id), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
    QAccessibleEvent description(widget(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}
