#include "ui/explanation_panel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 380;
constexpr int kGap = 6;

} // namespace

ExplanationPanel::ExplanationPanel(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), main_(mainWindow), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("explanationPanel"));
    setWindowTitle(QStringLiteral("Разбор"));
    browser_->setOpenLinks(false);
    browser_->setAccessibleName(QStringLiteral("Разбор"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    main_->installEventFilter(this);
}

void ExplanationPanel::showText(const QString& text) {
    browser_->setPlainText(text);
    follow();
    show();
}

QString ExplanationPanel::text() const {
    return browser_->toPlainText();
}

void ExplanationPanel::follow() {
    const QRect frame = main_->frameGeometry();
    const QScreen* screen = main_->screen();
    const QRect room =
        screen ? screen->availableGeometry() : QRect(frame.topLeft(), QSize(4000, 4000));
    const int height = std::min(frame.height(), room.height());
    QPoint at(frame.right() + 1 + kGap, frame.top());
    if (at.x() + kWidth > room.right() + 1)
        at.setX(frame.left() - kGap - kWidth);
    if (at.x() < room.left())
        at.setX(room.right() + 1 - kWidth); // no room beside it: at the screen's edge
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height)));
    resize(kWidth, height);
    move(at);
}

bool ExplanationPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_ && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        follow();
    return QWidget::eventFilter(watched, event);
}

void ExplanationPanel::closeEvent(QCloseEvent* event) {
    emit closedByUser();
    QWidget::closeEvent(event);
}

void ExplanationPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
