#pragma once

// The end of a drill: k of N right, the time it took, and the findings
// missed, each a link that opens the question it was missed on with its
// разбор. "Еще раз" starts a drill on the same topic; "Работа над ошибками"
// starts working on the mistakes, this drill's first.

#include "session/session.h"

#include <QDialog>

class QLabel;

class DrillSummary : public QDialog {
    Q_OBJECT
  public:
    DrillSummary(const session::DrillRun& run, QWidget* parent = nullptr);

    QString resultText() const;
    QLabel* missedLabel() const { return missed_; }
    // The review of the question the finding at `line` was first missed on;
    // the caller owns it. Null when that finding was not missed.
    QDialog* review(int line);

  signals:
    void again();
    void mistakes();

  private:
    session::DrillRun run_;
    QLabel* missed_;
};
