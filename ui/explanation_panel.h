#pragma once

// The разбор in words: a panel docked in the main window, so it covers
// neither the chart nor the options with their ✓ and ✗. It docks on the
// right where the screen has room to widen the window by the panel's width,
// and otherwise along the window's bottom, under the chart and the options,
// where the window's whole width gives its lines room; the window grows by
// the panel where the screen has room and gives that back when it closes,
// so the window's own area stays as it was. A place the learner drags it to
// is kept for the rest of the session.

#include <QDockWidget>

#include <functional>

class QMainWindow;
class QTextBrowser;

class ExplanationPanel : public QDockWidget {
    Q_OBJECT
  public:
    explicit ExplanationPanel(QMainWindow* mainWindow);

    void showText(const QString& text);
    QString text() const;
    QTextBrowser* browser() const { return browser_; }

    // The width the main window's client has beyond its design now: the
    // panel takes it, too, before it leaves the right side.
    void setSpareWidth(std::function<int()> spare) { spare_ = std::move(spare); }
    // Docked under the client, the client's height to keep, given the height
    // that leaves the panel the lines it reads well in.
    void setKeptHeight(std::function<int(int)> kept) { kept_ = std::move(kept); }
    // Where it docks when it opens: the learner's place, else by the room.
    Qt::DockWidgetArea chosenArea() const;
    // The place the learner dragged it to, if any.
    Qt::DockWidgetArea learnersArea() const { return learners_; }

  signals:
    void closedByUser();
    // Just before the panel docks in `area`, when the learner moves it, and
    // once it has gone (Qt::NoDockWidgetArea).
    void docking(Qt::DockWidgetArea area);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void makeRoom(Qt::DockWidgetArea area); // grows the main window before the panel shows
    void giveBack();                        // shrinks it again once the panel is hidden
    // The panel's height with the whole text in lines `width` wide.
    int heightFor(int width) const;
    int heightForLines(int lines) const; // the panel's height showing that many lines
    QSize chrome() const;                // what it adds around its text

    QMainWindow* main_;
    QTextBrowser* browser_;
    std::function<int()> spare_;
    std::function<int(int)> kept_;
    Qt::DockWidgetArea learners_ = Qt::NoDockWidgetArea;
    bool placing_ = false;   // the program moves it, not the learner
    bool grewFully_ = false; // by all the panel wanted: the client keeps its size
    QSize added_{0, 0};      // what the main window grew by for the panel
    QPoint movedBy_;         // and how far it moved up and left to keep on the screen
    QPoint movedTo_;
};
