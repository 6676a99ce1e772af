#pragma once

// The разбор in words: a small window of its own beside the main window, so
// it covers neither the chart's rows nor the option texts. It follows the
// main window when that moves or changes size.

#include <QWidget>

class QTextBrowser;

class ExplanationPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ExplanationPanel(QWidget* mainWindow);

    void showText(const QString& text);
    QString text() const;

  signals:
    void closedByUser();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void follow(); // beside the main window: right, else left, else inside the screen's edge

    QWidget* main_;
    QTextBrowser* browser_;
};
