#pragma once

// The разбор in words: a panel docked on the right of the main window, so it
// covers neither the chart nor the options with their ✓ and ✗. Opening it
// widens the window by the panel's width where the screen has room, and
// closing it gives that width back, so the window's own area stays as it was.

#include <QDockWidget>

class QMainWindow;
class QTextBrowser;

class ExplanationPanel : public QDockWidget {
    Q_OBJECT
  public:
    explicit ExplanationPanel(QMainWindow* mainWindow);

    void showText(const QString& text);
    QString text() const;
    QTextBrowser* browser() const { return browser_; }

  signals:
    void closedByUser();
    // Just before the panel docks (true) and once it has gone (false).
    void docking(bool docked);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void makeRoom(); // widens the main window before the panel shows
    void giveBack(); // narrows it again once the panel is hidden

    QMainWindow* main_;
    QTextBrowser* browser_;
    int added_ = 0;   // the width the main window grew by for the panel
    int movedBy_ = 0; // and how far it moved left to keep on the screen
    QPoint movedTo_;
};
