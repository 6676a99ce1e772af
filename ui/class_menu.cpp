#include "ui/class_menu.h"

#include "class/conninfo.h"
#include "class/outbox.h"
#include "class/password_file.h"
#include "class/server_link.h"
#include "session/class_link.h"
#include "session/class_words.h"
#include "session/session.h"
#include "ui/class_dialog.h"
#include "ui/journal_keeper.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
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

// The field that holds what a failed login's error points at.
ClassDialog::Field fieldOf(classroom::SyncError error) {
    using classroom::SyncError;
    switch (error) {
    case SyncError::WrongPassword:
        return ClassDialog::Field::Password;
    case SyncError::UnknownUser:
    case SyncError::LoginRevoked:
    case SyncError::NotALearner:
        return ClassDialog::Field::User;
    case SyncError::MissingDatabase:
    case SyncError::SchemaOlder:
    case SyncError::SchemaNewer:
        return ClassDialog::Field::Database;
    case SyncError::TlsRefused:
    case SyncError::CertificateRefused:
        return ClassDialog::Field::Tls;
    default:
        return ClassDialog::Field::Host;
    }
}

} // namespace

ClassMenu::ClassMenu(session::Session& session, JournalKeeper* keeper, QWidget* window)
    : QObject(window), session_(session), keeper_(keeper), window_(window),
      link_(new session::ClassLink(session, this)), settings_(ClassSettings::load()) {
    runDialog_ = [](ClassDialog& d) { return d.exec(); };
    askPassword_ = [this](const QString& prompt) -> std::optional<QString> {
        QInputDialog ask(window_);
        ask.setWindowTitle(tr("Класс"));
        ask.setLabelText(prompt);
        ask.setTextEchoMode(QLineEdit::Password);
        ask.setOkButtonText(tr("Подключиться"));
        ask.setCancelButtonText(tr("Отмена"));
        ask.setMinimumWidth(ask.fontMetrics().averageCharWidth() * 60); // the title whole
        if (ask.exec() != QDialog::Accepted)
            return std::nullopt;
        return ask.textValue();
    };
    notify_ = [this](const QString& text) { QMessageBox::warning(window_, tr("Класс"), text); };
    confirm_ = [this](const QString& text, const QString& yes) {
        QMessageBox box(QMessageBox::Question, tr("Класс"), text, QMessageBox::NoButton, window_);
        QPushButton* leave = box.addButton(yes, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == leave;
    };
    askSendEarlier_ = [this](int waiting) {
        QMessageBox box(QMessageBox::Question, tr("Класс"), words::classSendEarlier(waiting),
                        QMessageBox::NoButton, window_);
        box.setInformativeText(words::classSendEarlierDetail());
        QPushButton* all = box.addButton(words::classSendAll(), QMessageBox::AcceptRole);
        QPushButton* fresh = box.addButton(words::classSendNewOnly(), QMessageBox::RejectRole);
        box.setDefaultButton(all);
        box.setEscapeButton(fresh); // Esc sends nothing that came before
        box.exec();
        return box.clickedButton() == all;
    };

    QMenu* menu = keeper->menu();
    menu->setToolTipsVisible(true);
    menu->addSeparator();
    class_ = menu->addAction(tr("Класс…"));
    class_->setObjectName(QStringLiteral("actionClass"));
    state_ = menu->addAction(QString());
    state_->setObjectName(QStringLiteral("actionClassState"));
    state_->setEnabled(false); // a line to read, not a command
    error_ = menu->addAction(QString());
    error_->setObjectName(QStringLiteral("actionClassError"));
    error_->setEnabled(false);
    leave_ = menu->addAction(tr("Покинуть класс"));
    leave_->setObjectName(QStringLiteral("actionClassLeave"));
    menu->installEventFilter(this);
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
    // a teacher's class is reached for the summary alone: said once the window listens
    if (teacherLogin())
        QMetaObject::invokeMethod(
            this, [this] { emit classChanged(settings_.conninfo(), password_); },
            Qt::QueuedConnection);
}

void ClassMenu::keepingChanged(bool on) {
    if (on && session_.journal().onDisk() && settings_.configured() && !settings_.teacher &&
        !link_->joined())
        join();
    showState();
}

void ClassMenu::join() {
    const QString path = session_.journal().path();
    bool onlyNew = false;
    if (std::exchange(askEarlier_, false)) {
        const int waiting = session::ClassLink::waitingFor(settings_.conninfo(), path);
        onlyNew = waiting > 0 && !askSendEarlier_(waiting);
    }
    if (onlyNew)
        link_->joinWithNewOnly(settings_.conninfo(), password_, path);
    else
        link_->join(settings_.conninfo(), password_, path);
    emit classChanged(settings_.conninfo(), password_);
}

void ClassMenu::openDialog() {
    ClassDialog dialog(settings_, classroom::passwordStored(entryOf(settings_)), window_);
    if (settings_.configured())
        dialog.setRole(words::classRoleLine(settings_.teacher), settings_.teacher);
    for (;;) {
        if (runDialog_(dialog) != QDialog::Accepted)
            return;
        const ClassSettings wanted = dialog.settings();
        const classroom::SyncError error =
            apply(wanted, dialog.password(), dialog.rememberPassword());
        if (error == classroom::SyncError::None)
            return;
        dialog.setRole(QString()); // the role said was the class before
        dialog.showProblem(
            words::classLoginProblem(error, wanted.host, wanted.database, wanted.user),
            fieldOf(error));
    }
}

classroom::SyncError ClassMenu::apply(const ClassSettings& wanted, const QString& password,
                                      bool remember) {
    classroom::LoginCheck check;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        check = session::ClassLink::checkLogin(wanted.conninfo(), password);
        QApplication::restoreOverrideCursor();
    }
    if (!check.ok())
        return check.error;
    ClassSettings settings = wanted;
    settings.teacher = !check.learner;
    // a journal another login has sent from is someone's: its answers stay
    // theirs, and what comes next goes under a new login only if the learner says so
    if (!settings.teacher && session_.journal().onDisk() && settings.user != settings_.user) {
        QStringList others = classroom::Outbox::loginsThatSent(session_.journal().path());
        others.removeAll(settings.user);
        if (!others.isEmpty() &&
            !confirm_(words::classOtherLogin(others, settings.user), tr("Подключиться")))
            return classroom::SyncError::None;
    }
    // earlier answers are asked about unless this is the class being sent to already
    const bool sameClass =
        link_->joined() && classroom::ServerLink::serverKey(link_->conninfo()) ==
                               classroom::ServerLink::serverKey(settings.conninfo());
    settings_ = settings;
    settings_.save();
    password_ = password;
    passwordCancelled_ = false;
    const classroom::PasswordEntry entry = entryOf(settings_);
    if (remember && !password.isEmpty()) {
        if (!classroom::storePassword(entry, password))
            notify_(words::classPasswordNotStored(classroom::passwordFilePath()));
    } else if (!remember) {
        classroom::forgetPassword(entry);
    }
    askedPassword_ = true; // the learner has just given it
    if (settings_.teacher) {
        // a teacher's login sends nothing: the journal stays as it is
        link_->leave();
        emit classChanged(settings_.conninfo(), password_);
        showState();
        return classroom::SyncError::None;
    }
    reportNext_ = true;
    askEarlier_ = !sameClass;
    if (session_.journal().onDisk()) {
        join(); // in a class already: joined anew, with these settings
    } else {
        link_->leave();            // a file the journal has left is none to send
        keeper_->setKeeping(true); // joins once the journal is in its file
    }
    // a file still opening joins later, and asks then
    if (!session_.openingJournal())
        askEarlier_ = false;
    if (!link_->joined() && !session_.openingJournal())
        reportNext_ = false; // the journal could not be kept; the keeper has said why
    showState();
    return classroom::SyncError::None;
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
        } else {
            passwordCancelled_ = true; // not the server's refusal: nothing was tried
            showState();
        }
        return;
    }
    askedPassword_ = true;
    if (state.error == classroom::SyncError::None)
        passwordCancelled_ = false;
    if (report && state.error != classroom::SyncError::None)
        notify_(words::classError(state.error));
}

void ClassMenu::leaveClass() {
    const int pending = link_->state().pending();
    if (link_->joined() && pending > 0 &&
        !confirm_(words::classLeaveQuestion(pending), tr("Покинуть класс")))
        return;
    link_->leave();
    ClassSettings::forget();
    settings_ = ClassSettings();
    password_.clear();
    emit classChanged({}, {});
    showState();
}

bool ClassMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        class_->setText(tr("Класс…"));
        leave_->setText(tr("Покинуть класс"));
        showState();
    }
    return QObject::eventFilter(watched, event);
}

void ClassMenu::showState() {
    const bool in = settings_.configured();
    state_->setVisible(in);
    leave_->setVisible(in);
    if (teacherLogin()) {
        state_->setText(words::classTeacherConnected());
        error_->setVisible(false);
        return;
    }
    const classroom::SyncState& s = link_->state();
    if (!link_->joined()) {
        state_->setText(words::classPaused());
        error_->setVisible(false);
        return;
    }
    state_->setText(words::classCounts(s));
    // rows set aside are said while nothing worse is to say
    const QString whole = passwordCancelled_ && s.error == classroom::SyncError::WrongPassword
                              ? words::classPasswordCancelled()
                          : s.error == classroom::SyncError::None && s.setAside > 0
                              ? words::classSetAside(s.setAside)
                              : words::classError(s.error);
    error_->setText(words::firstSentence(whole)); // the rest when pointed at
    // as rich text, which a tooltip wraps
    error_->setToolTip(QStringLiteral("<p>%1</p>").arg(whole.toHtmlEscaped()));
    error_->setVisible(!whole.isEmpty());
}
