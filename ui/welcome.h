#pragma once

// The first start's welcome: how to begin, what F1 holds, and that nothing
// is written to disk unless asked. It writes nothing itself unless asked
// either, so "it does not come back" is kept this way: it shows only while
// the program has nothing of its own on disk (no settings file, no journal
// file: someone who keeps either has started before) and once a run; ticking
// "Больше не показывать" keeps it away for good by writing one key to the
// settings file. It opens beside the window without taking the keyboard.

#include <QDialog>

class QCheckBox;

class Welcome : public QDialog {
    Q_OBJECT
  public:
    explicit Welcome(QWidget* parent);

    // Whether a start should show it: nothing of the program's on disk, not
    // turned off, not yet shown in this run.
    static bool wanted();

    QCheckBox* neverAgain() const { return neverAgain_; }

  protected:
    void done(int result) override;

  private:
    QCheckBox* neverAgain_;
};
