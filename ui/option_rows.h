#pragma once

#include "quiz/ctrl_info.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class FocusFrame;
class QGroupBox;
class RowMargin;
class QLabel;
class QRadioButton;

// The answer option rows inside the options box: per row a radio button, the
// mark the user checks, and over its right part a read-only text box (a
// word-wrapped label) with the finding. Rows are laid out from the box's size
// when built, and again by the same formulas whenever the box's size changes,
// so no row is lost below a shrunken box. A click on a row's text (a press
// and a release on it; a double-click counts once) toggles its radio button. The rows' widgets
// belong to this object alone: the engine's option table keeps their handles only as a record, and
// they are set to null when the rows are destroyed.
class OptionRows : public QObject {
    Q_OBJECT
  public:
    // `outerWidth` gives the main window's outer width, which sets the text boxes' width.
    OptionRows(QGroupBox* box, std::function<int()> outerWidth);
    ~OptionRows() override;

    // Deletes every row's widgets and clears the handles recorded in `rows`.
    void destroy(std::vector<quiz::TCtrlInfo>& rows);
    // Builds rows.size() rows in one column and records their controls.
    void BuildOptionRows(std::vector<quiz::TCtrlInfo>& rows);
    void appendText(int slot, const std::string& cp1251);
    // Replaces a row's text (the same finding in another language).
    void setText(int slot, const QString& text);
    bool isChecked(int slot) const;

    // The row whose text box is `memo` toggles its radio button.
    void MemoClick(QObject* memo);

    // The разбор's marks: the right option's text in bold with a ✓, a checked
    // wrong one with a ✗; the texts themselves stay as they are.
    void showVerdict(int rightSlot, int checkedSlot);
    void clearVerdict();
    QString markOf(int slot) const; // "✓", "✗" or empty

    // A hint's mark: the slot's text struck through, still checkable, until
    // the rows are built again.
    void strike(int slot);
    bool struck(int slot) const;
    // The checked slot, 0 when none.
    int checkedSlot() const;
    // Checks a slot's radio button, as a click on it does.
    void check(int slot);
    // Gives the keyboard focus to the options: the checked one, else the first.
    void focus();
    // The slot whose mark has the keyboard focus, 0 when none; a frame shows it.
    int focusedSlot() const;
    QWidget* focusFrame() const;

    int count() const { return static_cast<int>(rows_.size()); }
    QRadioButton* radio(int slot) const { return rows_[static_cast<std::size_t>(slot - 1)].radio; }
    QLabel* memo(int slot) const { return rows_[static_cast<std::size_t>(slot - 1)].memo; }

  signals:
    void checkedChanged();
    // The rows were placed: built, or moved with the box.
    void laidOut();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Its accessible name (number, key and text) and, when struck, why.
    void nameRow(int slot);
    void clear();
    void layOut();     // places the rows by the box's size now
    void placeFrame(); // around the focused row, or hidden

    QObject* pressed_ = nullptr; // the text a left press began on

    struct Row {
        QRadioButton* radio;
        QLabel* memo;
        RowMargin* margin; // under the radio mark: the row's key and the разбор's ✓ or ✗
        bool struck = false;
        bool bold = false; // the разбор's right option
    };
    void applyFont(Row& row);
    QGroupBox* box_;
    std::function<int()> outerWidth_;
    std::vector<Row> rows_;
    FocusFrame* frame_;
};
