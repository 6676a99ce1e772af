#pragma once

// The chart on the screen as words, for assistive technology: its 24 cells,
// each named by its row and side and valued by its reading and class
// ("Легкие, слева: 72, недостаток чуть за Н1"), and, while the разбор is
// open, by the role the разбор gives it (ключ, поддерживающее, случайное).
// The classes and roles are the chart library's own (classOf, explain), so
// what is heard is what the разбор draws. The chart's accessible table
// (ChartTable) reads it; it lives as a child of the chart widget.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class ChartView;
class ExplanationMode;

namespace session {
class Session;
}

class ChartReading : public QObject {
    Q_OBJECT
  public:
    static constexpr int kRows = 12;
    static constexpr int kColumns = 2; // the left side (upper block), the right

    ChartReading(session::Session& session, ChartView* chart, ExplanationMode* explanation);

    struct Cell {
        QString label; // "Легкие, слева"
        QString value; // "72, недостаток чуть за Н1", with ", ключ" while the разбор is open
        double reading; // in percent of the norm, as the разбор reads it
    };
    // row 0..11 in the sheet's order, column 0 left / 1 right
    Cell cell(int row, int column) const;
    QString rowHeader(int row) const;
    QString columnHeader(int column) const;
    // What the table says of itself: the sides and rows, and the hint's
    // rings while they show.
    QString description() const;

    // The hint's first step: the rings round every dot beyond the corridor.
    void setHintRings(int count);

    // Tells the chart's accessible interface that the cells or the
    // description changed, while assistive technology listens. Set once, by
    // whoever installs that interface (ChartTable::installAccessibility).
    using TableTeller = void (*)(QObject* chart);
    static void setTableTeller(TableTeller teller);

  signals:
    // The cells or the description changed: a new chart, the разбор opened
    // or closed, a hint's rings.
    void changed();

  private:
    void invalidate();
    void tell(); // the table's readers: the cells or the description changed

    static inline TableTeller tableTeller_ = nullptr;

    session::Session& session_;
    ExplanationMode* explanation_;
    int hintRings_ = 0;
    struct Cache {
        std::array<Cell, kRows * kColumns> cells;
        QStringList captions; // the caption fields as the разбор fills them
    };
    mutable std::optional<Cache> cache_;
};
