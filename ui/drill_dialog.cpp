#include "ui/drill_dialog.h"

#include "content/topics.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A group's name starts a line of the list: "дыхание" reads "Дыхание".
QString capitalised(const QString& name) {
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

} // namespace

DrillDialog::DrillDialog(const session::DrillSettings& last, QWidget* parent)
    : QDialog(parent), topic_(new QComboBox(this)),
      numbered_(new QRadioButton(QStringLiteral("вопросы по номерам"), this)),
      drawn_(new QRadioButton(QStringLiteral("новые карты, уровень:"), this)),
      level_(new QComboBox(this)), length_(new QComboBox(this)),
      hints_(new QCheckBox(QStringLiteral("разрешить подсказки"), this)) {
    setObjectName(QStringLiteral("drillDialog"));
    setWindowTitle(QStringLiteral("Тренировка"));
    std::optional<chart::TopicKind> before;
    for (const chart::Topic& t : content::topics()) {
        if (before && *before != t.kind)
            topic_->insertSeparator(topic_->count());
        before = t.kind;
        topic_->addItem(capitalised(t.name), t.key);
    }
    topic_->setCurrentIndex(std::max(0, topic_->findData(last.topic)));
    topic_->setMaxVisibleItems(topic_->count());

    for (chart::Level l : {chart::Level::Easy, chart::Level::Normal, chart::Level::Hard})
        level_->addItem(chart::levelName(l), static_cast<int>(l));
    level_->setCurrentIndex(static_cast<int>(last.level.value_or(chart::Level::Normal)));
    auto* source = new QButtonGroup(this);
    source->addButton(numbered_);
    source->addButton(drawn_);
    (last.level ? drawn_ : numbered_)->setChecked(true);
    level_->setEnabled(drawn_->isChecked());
    connect(drawn_, &QRadioButton::toggled, level_, &QWidget::setEnabled);

    for (int n : {10, 20, 30})
        length_->addItem(QString::number(n), n);
    length_->setCurrentIndex(std::max(0, length_->findData(last.count)));
    hints_->setChecked(last.hints);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Начать"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* drawnRow = new QHBoxLayout;
    drawnRow->addWidget(drawn_);
    drawnRow->addWidget(level_);
    drawnRow->addStretch();
    auto* sourceRows = new QVBoxLayout;
    sourceRows->addWidget(numbered_);
    sourceRows->addLayout(drawnRow);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Тема:"), topic_);
    form->addRow(QStringLiteral("Карты:"), sourceRows);
    form->addRow(QStringLiteral("Вопросов:"), length_);
    form->addRow(QString(), hints_);
    form->addRow(buttons);
}

session::DrillSettings DrillDialog::settings() const {
    session::DrillSettings s;
    s.topic = topic_->currentData().toString();
    s.count = length_->currentData().toInt();
    if (drawn_->isChecked())
        s.level = static_cast<chart::Level>(level_->currentData().toInt());
    s.hints = hints_->isChecked();
    return s;
}
