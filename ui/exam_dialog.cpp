#include "ui/exam_dialog.h"

#include "class/schema_version.h"
#include "ui/dialog_buttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

ExamDialog::ExamDialog(QWidget* parent)
    : QDialog(parent), questions_(new QComboBox(this)), minutes_(new QComboBox(this)),
      name_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Зачет"));
    for (int n : {10, 20, 30, 50})
        questions_->addItem(QString::number(n), n);
    questions_->setCurrentIndex(1); // 20
    minutes_->addItem(QStringLiteral("без ограничения"), 0);
    for (int m : {10, 20, 30})
        minutes_->addItem(QStringLiteral("%1 минут").arg(m), m);
    name_->setPlaceholderText(QStringLiteral("необязательно"));
    name_->setMaxLength(classroom::kTestNameLimit); // as much as the class keeps
    auto* buttons = okCancelButtons(this, QStringLiteral("Начать"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Вопросов:"), questions_);
    form->addRow(QStringLiteral("Время:"), minutes_);
    form->addRow(QStringLiteral("Имя:"), name_);
    form->addRow(buttons);
}

int ExamDialog::questions() const {
    return questions_->currentData().toInt();
}

int ExamDialog::minutes() const {
    return minutes_->currentData().toInt();
}

QString ExamDialog::name() const {
    return name_->text().trimmed();
}
