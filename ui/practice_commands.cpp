/*
 * Runs the practice commands, two from menu actions and testMistakes() by direct call, along one
 * path. Each wraps a session call that choose() executes inside setUp_. When the session sets
 * nothing up, its explanation leaves through the message signal.
 */
#include "ui/practice_commands.h"

#include "session/session.h"
#include "ui/texts.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

PracticeCommands::PracticeCommands(session::Session& session, QWidget* window, QMenu* menu,
                                   ui::SetUpRunner setUp)
    : QObject(window), session_(session), setUp_(std::move(setUp)) {
    menu->addSeparator();
    mistakes_ = menu->addAction(QString());
    mistakes_->setObjectName(QStringLiteral("actionMistakes"));
    mistakes_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    review_ = menu->addAction(QString());
    review_->setObjectName(QStringLiteral("actionReview"));
    review_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    window->addAction(mistakes_);
    window->addAction(review_);
    (new ui::Texts(window))->add([this] {
        mistakes_->setText(tr("Работа над ошибками"));
        review_->setText(tr("Повторение"));
    });
    connect(mistakes_, &QAction::triggered, this, &PracticeCommands::mistakes);
    connect(review_, &QAction::triggered, this, &PracticeCommands::review);
}

void PracticeCommands::choose(const std::function<session::Choice()>& choice) {
    QString said;
    // The step captures locals by reference, so setUp_ must run it before returning. If it is not
    // run, said stays empty and nothing is emitted.
    setUp_([&] {
        const session::Choice c = choice();
        if (!c.setUp)
            said = c.message;
    });
    if (!said.isEmpty())
        emit message(said);
}

void PracticeCommands::mistakes() {
    choose([this] { return session_.mistakes(); });
}

void PracticeCommands::review() {
    // Without a level_ callback the review uses Normal; with one, the level is read when the step
    // runs.
    choose([this] { return session_.review(level_ ? level_() : chart::Level::Normal); });
}

void PracticeCommands::testMistakes() {
    choose([this] { return session_.mistakesFromLastTest(); });
}

// Switches only the two menu actions; testMistakes() does not consult this state.
void PracticeCommands::setAvailable(bool available) {
    mistakes_->setEnabled(available);
    review_->setEnabled(available);
}
