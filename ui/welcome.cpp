/*
 * Shows a short greeting on a first start and decides whether one is due. The caller asks wanted()
 * before building the dialog, since the constructor already counts as having shown it. What holds
 * later starts back is the existence of a file, not a stored value: done() creates the settings
 * file when the box is ticked.
 */
#include "ui/welcome.h"

#include "ui/journal_keeper.h"
#include "ui/texts.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// wanted() looks for the file, not this key. The key keeps the file from being empty, so
// Themes::keep() does not remove it when the system's look is chosen.
const QString kOffKey = QStringLiteral("welcome/off");

bool& shownThisRun() {
    static bool shown = false;
    return shown;
}

} // namespace

Welcome::Welcome(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("welcome"));
    setAttribute(Qt::WA_ShowWithoutActivating); // the keyboard stays with the questions
    setModal(false);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("welcomeText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    neverAgain_ = new QCheckBox(this);
    neverAgain_->setObjectName(QStringLiteral("welcomeOff"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    (new ui::Texts(this))->add([this, text, buttons] {
        // Runs again on a language change, so the texts are set here and not where the widgets are
        // made.
        setWindowTitle(tr("Добро пожаловать"));
        text->setText(
            tr("<p><b>Кворинта учит читать диагностическую карту.</b></p>"
               "<p>Как начать: отметьте одно из заключений справа и нажмите «Ответить» "
               "(Ctrl+Enter). «Случайный вопрос» (Ctrl+R) дает новый вопрос, «Вопросы → Разбор» "
               "(Ctrl+E) объясняет карту на экране.</p>"
               "<p>F1 — «Как читать карту»: иллюстрированное руководство, все клавиши "
               "перечислены там же.</p>"
               "<p>Программа ничего не записывает на диск, пока вы сами не попросите: "
               "дневник ответов хранится в памяти, пока не включен «Дневник → Вести дневник на "
               "этом компьютере».</p>"));
        neverAgain_->setText(tr("Больше не показывать (запомнится в файле настроек)"));
        buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    });
    // Close has the reject role, so the button ends in done() through reject(), as Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(neverAgain_);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    shownThisRun() = true;
}

bool Welcome::wanted() {
    if (shownThisRun())
        return false;
    // a settings file (a look chosen, or this welcome turned off) or a journal
    // kept or set aside: the program has been started before
    const QString journal = JournalKeeper::defaultPath();
    // Any one of the three files is enough to say no.
    return !QFile::exists(ui::Themes::settingsPath()) && !QFile::exists(journal) &&
           !QFile::exists(journal + QStringLiteral(".off"));
}

// Both accept() and reject() pass through here, so the tick is read once, however the dialog is
// closed. Without a tick nothing is written.
void Welcome::done(int result) {
    if (neverAgain_->isChecked()) {
        QSettings settings(ui::Themes::settingsPath(), QSettings::IniFormat);
        settings.setValue(kOffKey, true);
        settings.sync();
    }
    QDialog::done(result);
}
