#include "ui/class_menu.h"

#include "class/conninfo.h"
#include "class/outbox.h"
#include "class/password_file.h"
#include "session/class_link.h"
#include "session/class_words.h"
#include "session/session.h"
#include "ui/class_dialog.h"
#include "ui/journal_keeper.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

classroom::PasswordEntry entryOf(const ClassSettings& s) {
    return classroom::passwordEntryFor(
        classroom::ConnInfo::parse(s.conninfo()).value_or(classroom::ConnInfo()));
}

} // namespace

ClassMenu::ClassMenu(session::Session& session, JournalKeeper* keeper, QWidget* window)
    : QObject(window), session_(session), keeper_(keeper), window_(window),
      link_(new session::ClassLink(session, this)), settings_(ClassSettings::load()) {
    runDialog_ = [](ClassDialog& d) { return d.exec(); };
    askPassword_ = [this](const QString& prompt) -> std::optional<QString> {
        QInputDialog ask(window_);
        ask.setWindowTitle(QStringLiteral("Класс"));
        ask.setLabelText(prompt);
        ask.setTextEchoMode(QLineEdit::Password);
        ask.setOkButtonText(QStringLiteral("Подключиться"));
        ask.setCancelButtonText(QStringLiteral("Отмена"));
        ask.setMinimumWidth(ask.fontMetrics().averageCharWidth() * 60); // the title whole
        if (ask.exec() != QDialog::Accepted)
            return std::nullopt;
        return ask.textValue();
    };
    notify_ = [this](const QString& text) {
        QMessageBox::warning(window_, QStringLiteral("Класс"), text);
    };
    confirm_ = [this](const QString& text, const QString& yes) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Класс"), text, QMessageBox::NoButton,
                        window_);
        QPushButton* leave = box.addButton(yes, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == leave;
    };

    QMenu* menu = keeper->menu();
    menu->setToolTipsVisible(true);
    menu->addSeparator();
    class_ = menu->addAction(QStringLiteral("Класс…"));
    class_->setObjectName(QStringLiteral("actionClass"));
    state_ = menu->addAction(QString());
    state_->setObjectName(QStringLiteral("actionClassState"));
    state_->setEnabled(false); // a line to read, not a command
    error_ = menu->addAction(QString());
    error_->setObjectName(QStringLiteral("actionClassError"));
    error_->setEnabled(false);
    leave_ = menu->addAction(QStringLiteral("Покинуть класс"));
    leave_->setObjectName(QStringLiteral("actionClassLeave"));
    connect(class_, &QAction::triggered, this, &ClassMenu::openDialog);
    connect(leave_, &QAction::triggered, this, &ClassMenu::leaveClass);
    connect(link_, &session::ClassLink::stateChanged, this, &ClassMenu::showState);
    connect(link_, &session::ClassLink::attemptFinished, this, &ClassMenu::attemptFinished);
    // the journal file is the outbox: the class follows its keeping, and is
    // let go before the file is
    connect(keeper->keepAction(), &QAction::toggled, this, &ClassMenu::keepingChanged);
    connect(keeper, &JournalKeeper::keepingEnds, link_, &session::ClassLink::leave);
    // the item is checked as it is clicked; the file is open a moment later
    connect(keeper, &JournalKeeper::openingEnded, this,
            [this, keeper] { keepingChanged(keeper->keepAction()->isChecked()); });
    showState();
}

void ClassMenu::keepingChanged(bool on) {
    if (on && session_.journal().onDisk() && settings_.configured() && !link_->joined())
        join();
    showState();
}

void ClassMenu::join() {
    link_->join(settings_.conninfo(), password_, session_.journal().path());
    emit classChanged(settings_.conninfo(), password_);
}

void ClassMenu::openDialog() {
    ClassDialog dialog(settings_, classroom::passwordStored(entryOf(settings_)), window_);
    if (runDialog_(dialog) != QDialog::Accepted)
        return;
    apply(dialog.settings(), dialog.password(), dialog.rememberPassword());
}

void ClassMenu::apply(const ClassSettings& settings, const QString& password, bool remember) {
    // a journal another login has sent from is someone's: its answers stay
    // theirs, and what comes next goes under a new login only if the learner says so
    if (session_.journal().onDisk() && settings.user != settings_.user) {
        QStringList others = classroom::Outbox::loginsThatSent(session_.journal().path());
        others.removeAll(settings.user);
        if (!others.isEmpty() && !confirm_(words::classOtherLogin(others, settings.user),
                                           QStringLiteral("Подключиться")))
            return;
    }
    settings_ = settings;
    settings_.save();
    password_ = password;
    const classroom::PasswordEntry entry = entryOf(settings_);
    if (remember && !password.isEmpty()) {
        if (!classroom::storePassword(entry, password))
            notify_(words::classPasswordNotStored(classroom::passwordFilePath()));
    } else if (!remember) {
        classroom::forgetPassword(entry);
    }
    askedPassword_ = true; // the learner has just given it
    reportNext_ = true;
    if (session_.journal().onDisk()) {
        join(); // in a class already: joined anew, with these settings
    } else {
        link_->leave();            // a file the journal has left is none to send
        keeper_->setKeeping(true); // joins once the journal is in its file
    }
    if (!link_->joined() && !session_.openingJournal())
        reportNext_ = false; // the journal could not be kept; the keeper has said why
    showState();
}

void ClassMenu::attemptFinished(const classroom::SyncState& state) {
    const bool report = std::exchange(reportNext_, false);
    if (state.error == classroom::SyncError::WrongPassword && !askedPassword_) {
        // at start, no password the learner keeps would do: asked once
        askedPassword_ = true;
        if (const std::optional<QString> given =
                askPassword_(words::classPasswordPrompt(settings_.database, settings_.user))) {
            password_ = *given;
            reportNext_ = true; // just typed: a box says if it is wrong too
            join();
        }
        return;
    }
    askedPassword_ = true;
    if (report && state.error != classroom::SyncError::None)
        notify_(words::classError(state.error));
}

void ClassMenu::leaveClass() {
    const int pending = link_->state().pending();
    if (link_->joined() && pending > 0 &&
        !confirm_(words::classLeaveQuestion(pending), QStringLiteral("Покинуть класс")))
        return;
    link_->leave();
    ClassSettings::forget();
    settings_ = ClassSettings();
    password_.clear();
    emit classChanged({}, {});
    showState();
}

void ClassMenu::showState() {
    const bool in = settings_.configured();
    state_->setVisible(in);
    leave_->setVisible(in);
    const classroom::SyncState& s = link_->state();
    if (!link_->joined()) {
        state_->setText(words::classPaused());
        error_->setVisible(false);
        return;
    }
    state_->setText(words::classCounts(s));
    // rows set aside are said while nothing worse is to say
    const QString whole = s.error == classroom::SyncError::None && s.setAside > 0
                              ? words::classSetAside(s.setAside)
                              : words::classError(s.error);
    error_->setText(words::firstSentence(whole)); // the rest when pointed at
    // as rich text, which a tooltip wraps
    error_->setToolTip(QStringLiteral("<p>%1</p>").arg(whole.toHtmlEscaped()));
    error_->setVisible(!whole.isEmpty());
}
