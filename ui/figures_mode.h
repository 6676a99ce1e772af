#pragma once

// "Вычислить показатели" (checkable, in free practice or a drill): the
// seven caption fields under the chart become inputs. Enter checks the
// value typed against the one worked out from the chart's readings (the
// session judges and records it) and marks the field right or wrong with a
// colour and a sign, ✓ or ✗, never the colour alone; after a field's second
// miss it shows the right value. A new question empties the fields. While
// the разбор is open its own figures show instead, as they always do.

#include "quiz/figures.h"

#include <QObject>
#include <QString>

#include <array>

class ChartView;
class ExplanationMode;
class FigureField;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace session {
class Session;
}

class FiguresMode : public QObject {
    Q_OBJECT
  public:
    FiguresMode(session::Session& session, QWidget* window, QMenu* menu, ChartView* chart,
                ExplanationMode* explanation);

    void setOn(bool on);
    bool isOn() const { return on_; }
    void setAvailable(bool available); // not during a test
    // What Enter in a field does.
    void check(quiz::Figure figure);

    QAction* action() const { return action_; }
    QLineEdit* input(quiz::Figure figure) const;
    QLabel* mark(quiz::Figure figure) const;
    QWidget* field(quiz::Figure figure) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place(); // over the caption boxes of the picture as it is drawn now
    void showFields();
    void reset();
    // The fields are made when first wanted, not with the window: hidden
    // until then, they would only delay its first paint.
    void makeFields() const;
    FigureField* fieldOf(quiz::Figure figure) const;

    session::Session& session_;
    QWidget* window_;
    ChartView* chart_;
    QAction* action_;
    mutable std::array<FigureField*, quiz::kFigures.size()> fields_{}; // in kFigures order
    mutable bool made_ = false;
    // the fields' accessible names, in the language the window started in
    std::array<QString, quiz::kFigures.size()> names_; // in the sheet's order
    bool on_ = false;
    bool explanationOpen_ = false;
};
