#pragma once

// The chart widget as an accessible table, so a screen reader reads the
// chart as data: 12 rows (the meridians, in the sheet's order) by 2 columns
// (the left side, the upper block; the right side, the lower block), each
// cell named by its row and side and valued by its reading and class, from
// the chart's ChartReading. Each cell also gives its reading as a number
// (the value interface). Made by the factory that installAccessibility
// installs.

#include <QAccessibleWidget>

#include <array>

class ChartReading;

class ChartTable : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit ChartTable(QWidget* chart);
    ~ChartTable() override;

    // Installs the accessible table for every ChartView, and has each
    // ChartReading tell its table of changes; once per program.
    static void installAccessibility();

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    ChartReading* reading() const;
    // The cells' texts changed: tells the assistive technology.
    void cellsChanged();
    // The cell's rectangle on the screen.
    QRect cellRect(int row, int column) const;

  private:
    mutable std::array<QAccessible::Id, 24> cells_{};
};
