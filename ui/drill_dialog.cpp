/*
 * Asks how a drill shall run and hands the answer back as drill settings. The constructor stores a
 * value behind the label of each list entry and selects the previous choice by that value;
 * settings() reads the values back, so the translated labels play no part in the result.
 */
#include "ui/drill_dialog.h"

#include "content/topics.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

// A group's name starts a line of the list: "дыхание" reads "Дыхание".
QString capitalised(const QString& name) {
    // Only the first letter changes; the rest keeps its case.
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

constexpr int kNumbered = -1; // the source's data for the numbered questions; else a level

} // namespace

DrillDialog::DrillDialog(const session::DrillSettings& last, QWidget* parent)
    : QDialog(parent), topic_(new QComboBox(this)), source_(new QComboBox(this)),
      length_(new QComboBox(this)), hints_(new QCheckBox(tr("разрешить подсказки"), this)) {
    setObjectName(QStringLiteral("drillDialog"));
    setWindowTitle(tr("Тренировка"));
    // Empty until the first topic is added, so a separator goes only between two neighbouring
    // topics of different kinds, not at the top.
    std::optional<chart::TopicKind> before;
    for (const chart::Topic& t : content::topics()) {
        if (before && *before != t.kind)
            topic_->insertSeparator(topic_->count());
        before = t.kind;
        topic_->addItem(capitalised(chart::shownName(t)), t.key);
    }
    // findData gives -1 for a key that is not in the list; the first topic is then chosen.
    topic_->setCurrentIndex(std::max(0, topic_->findData(last.topic)));
    // The count includes the separators, so the list can open at full length without scrolling.
    topic_->setMaxVisibleItems(topic_->count());

    source_->addItem(tr("вопросы по номерам"), kNumbered);
    for (chart::Level l : {chart::Level::Easy, chart::Level::Normal, chart::Level::Hard})
        source_->addItem(tr("новые карты, уровень «%1»").arg(chart::levelName(l)),
                         static_cast<int>(l));
    // No level in the last settings means the numbered questions.
    source_->setCurrentIndex(
        std::max(0, source_->findData(last.level ? static_cast<int>(*last.level) : kNumbered)));

    for (int n : {10, 20, 30})
        length_->addItem(QString::number(n), n);
    // A last count other than 10, 20 or 30 falls back to 10.
    length_->setCurrentIndex(std::max(0, length_->findData(last.count)));
    hints_->setChecked(last.hints);

    auto* buttons = okCancelButtons(this, tr("Начать"));

    auto* form = new QFormLayout(this);
    form->addRow(tr("Тема:"), topic_);
    form->addRow(tr("Карты:"), source_);
    form->addRow(tr("Вопросов:"), length_);
    form->addRow(QString(), hints_);
    form->addRow(buttons);
}

session::DrillSettings DrillDialog::settings() const {
    session::DrillSettings s;
    s.topic = topic_->currentData().toString();
    s.count = length_->currentData().toInt();
    // The level stays unset for the numbered questions, which is how the constructor recognises
    // them next time.
    if (const int source = source_->currentData().toInt(); source != kNumbered)
        s.level = static_cast<chart::Level>(source);
    s.hints = hints_->isChecked();
    return s;
}
