/*
 * Asks for the number of questions, the time limit and a name before a test; the caller runs it
 * with exec() and, once it is accepted, reads the choices back through the three getters.
 */
#include "ui/exam_dialog.h"

#include "class/schema_version.h"
#include "ui/dialog_buttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

ExamDialog::ExamDialog(QWidget* parent)
    : QDialog(parent), questions_(new QComboBox(this)), minutes_(new QSpinBox(this)),
      name_(new QLineEdit(this)) {
    setWindowTitle(tr("Зачет"));
    for (int n : {10, 20, 30, 50})
        questions_->addItem(QString::number(n), n);
    questions_->setCurrentIndex(1); // 20
    minutes_->setObjectName(QStringLiteral("minutes"));
    // A new spin box stands at 0, the lowest value here, which shows the special text instead of a
    // number, so there is no limit unless the learner sets one.
    minutes_->setRange(0, kMaxMinutes);
    minutes_->setSpecialValueText(tr("без ограничения")); // at 0
    minutes_->setSuffix(tr(" мин"));
    minutes_->setAccessibleName(tr("Время, минут"));
    name_->setPlaceholderText(tr("необязательно"));
    name_->setMaxLength(classroom::kTestNameLimit); // as much as the class keeps
    auto* buttons = okCancelButtons(this, tr("Начать"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Вопросов:"), questions_);
    form->addRow(tr("Время:"), minutes_);
    form->addRow(tr("Имя:"), name_);
    form->addRow(buttons);
}

int ExamDialog::questions() const {
    return questions_->currentData().toInt();
}

int ExamDialog::minutes() const {
    return minutes_->value();
}

// A name of spaces alone comes back empty, the same as no name.
QString ExamDialog::name() const {
    return name_->text().trimmed();
}
