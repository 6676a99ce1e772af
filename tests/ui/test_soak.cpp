// Many set-ups, answers and resets in the real window; under LeakSanitizer
// (`make stress`) nothing may be lost. KVORINTA_SOAK_CYCLES sets the count.
#include "tests/support/window_fixture.h"
#include "ui/option_rows.h"
#include "ui/question_spin_box.h"

#include <QGroupBox>
#include <QPushButton>

class TestSoak : public QObject {
    Q_OBJECT
  private slots:
    void setUpsAnswersResets() {
        bool ok = false;
        int cycles = qEnvironmentVariableIntValue("KVORINTA_SOAK_CYCLES", &ok);
        if (!ok)
            cycles = 300;
        WindowFixture f;
        TfMain* w = f.w.get();
        for (int i = 0; i < cycles; ++i) {
            w->udNumQ->setValue(1 + i % 175);
            w->udNumQClick();
            w->rows->radio(1 + i % 4)->setChecked(true);
            w->bAnswerClick();
            if (i % 10 == 9)
                w->N5Click();
            w->iMainMouseMove(10, 40 + i % 400);
        }
        // old rows are destroyed, not piled up
        QCOMPARE(w->gbAns->findChildren<QRadioButton*>().size(), 4);
        QCOMPARE(w->gbAns->findChildren<QLabel*>().size(), 4);
        QCOMPARE(f.messages.size(), cycles);
        QCOMPARE(w->quiz().RightCount() + w->quiz().WrongCount(), cycles % 10);
    }
};

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
