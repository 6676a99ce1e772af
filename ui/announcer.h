#pragma once

// Changes a screen reader should hear that show only as a mark on the
// screen: a hint's rings or struck option, a drill's "Дальше", a test's
// start and end and "время вышло". Qt has no spoken notice of its own here,
// so each is said the way screen readers report it: as a change of the
// accessible description of the object that has the focus, given back when
// the focus moves on within its window. The answer's verdict needs none of this: it comes in a
// standard message box, which screen readers read.

#include <QObject>
#include <QPointer>
#include <QString>

class ChartReading;
class DrillMode;
class HintMode;
class QWidget;

namespace exam {
struct Result;
}
namespace session {
class Session;
}

class Announcer : public QObject {
    Q_OBJECT
  public:
    Announcer(session::Session& session, QWidget* window, HintMode* hints, ChartReading* chart);

    // Says `text` on the focused object once the events now queued are done
    // (a set-up moves the focus after its signals), else on the window.
    void say(const QString& text);
    // The last thing said, for tests.
    const QString& lastSaid() const { return last_; }

  private:
    void sayNow(const QString& text);
    void giveBack(); // the description the announcement replaced
    void hinted();
    void drillChanged();
    void testEnded(const exam::Result& result);

    session::Session& session_;
    QWidget* window_;
    ChartReading* chart_;
    QPointer<QWidget> on_; // the object that carries the announcement
    QString replaced_;
    QString set_; // what it carries now
    QString last_;
    // the drill's state last said: its question and whether it was answered
    int drillIndex_ = 0;
    bool drillAnswered_ = false;
};
