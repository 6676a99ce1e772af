/*
 * Puts the summary's item in a menu and shows it once a login is found to be a teacher's.
 * setClass() hides the item, then starts a thread that connects and posts its answer back to the
 * window's thread, where setTeacher() shows or hides the item. A counter ties each answer to the
 * class it was asked for. Choosing the item opens a window with a connection of its own, using the
 * details kept from setClass().
 */
#include "ui/class_summary_commands.h"

#include "class/class_report.h"
#include "class/report_words.h"
#include "ui/class_summary_window.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

ClassSummaryCommands::ClassSummaryCommands(QWidget* window, QMenu* menu, QAction* before)
    : QObject(window), window_(window), action_(new QAction(tr("Сводка класса"), this)) {
    action_->setObjectName(QStringLiteral("classSummaryAction"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    action_->setVisible(false); // a hidden item's shortcut does nothing either
    menu->insertAction(before, action_);
    menu->installEventFilter(this);
    // The window holds the action as well, so its shortcut does not depend on the menu being open.
    window->addAction(action_);
    connect(action_, &QAction::triggered, this, &ClassSummaryCommands::showSummary);
}

ClassSummaryCommands::~ClassSummaryCommands() {
    // bounded by the connection's time-out
    for (const QPointer<QThread>& check : checks_)
        if (check)
            check->wait();
}

void ClassSummaryCommands::setTeacher(bool teacher) {
    action_->setVisible(teacher);
}

void ClassSummaryCommands::setClass(const QString& conninfo, const QString& password) {
    conninfo_ = conninfo;
    password_ = password;
    // With class A checked as 1 and class B set meanwhile as 2, A's late answer carries 1, differs
    // from generation_ and is dropped. Leaving a class counts up too, before the early return.
    const int generation = ++generation_;
    setTeacher(false);
    if (conninfo.isEmpty())
        return;
    QPointer<ClassSummaryCommands> self(this);
    QThread* check = QThread::create([self, conninfo, password, generation] {
        // the connection is made, asked and closed on this thread; a teacher
        // of a class still to be upgraded sees the item, which tells them how
        const classroom::ReportError e =
            classroom::ClassReport::connect(conninfo, password).status.error;
        const bool teacher =
            e == classroom::ReportError::None || e == classroom::ReportError::SchemaOlder;
        // Queued to the window's thread, since widgets and actions may not be touched from this
        // one. The destructor waits for the thread, so the object still exists here.
        QMetaObject::invokeMethod(self, [self, teacher, generation] {
            if (self && generation == self->generation_) {
                self->setTeacher(teacher);
                emit self->teacherChecked(teacher);
            }
        });
    });
    connect(check, &QThread::finished, check, &QObject::deleteLater);
    // A finished thread has deleted itself and left a null pointer behind; these are swept out
    // before the next is added.
    checks_.removeAll(nullptr);
    checks_ << check;
    check->start();
}

void ClassSummaryCommands::showSummary() {
    if (conninfo_.isEmpty())
        return;
    auto* summary = new ClassSummaryWindow(conninfo_, password_, window_);
    if (!summary->status().ok()) {
        QMessageBox::warning(window_, tr("Сводка класса"), words::reportRefused(summary->status()));
        // the role may have changed since the check
        if (summary->status().error == classroom::ReportError::NotTeacher)
            setTeacher(false);
        // Never shown, so closing cannot delete it; its status is read before this.
        delete summary;
        return;
    }
    summary->setAttribute(Qt::WA_DeleteOnClose);
    summary->show();
}

bool ClassSummaryCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        action_->setText(tr("Сводка класса"));
    return QObject::eventFilter(watched, event);
}
