#include "ui/explanation_panel.h"

#include "ui/texts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>

#include <algorithm>

namespace {

constexpr int kWidth = 380;
constexpr int kMinimumWidth = 160; // room for it beside the smallest window on a small screen

} // namespace

ExplanationPanel::ExplanationPanel(QMainWindow* mainWindow)
    : QDockWidget(mainWindow), main_(mainWindow), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("explanationPanel"));
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    setMinimumWidth(kMinimumWidth);
    browser_->setOpenLinks(false);
    (new ui::Texts(this))->add([this] {
        setWindowTitle(tr("Разбор"));
        browser_->setAccessibleName(tr("Разбор"));
    });
    setWidget(browser_);
    main_->addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
}

void ExplanationPanel::showText(const QString& text) {
    browser_->setPlainText(text);
    if (isVisible())
        return;
    QWidget* client = main_->centralWidget();
    const int keep = client->width();
    emit docking(true);
    makeRoom();
    show();
    main_->resizeDocks({this}, {kWidth}, Qt::Horizontal);
    main_->layout()->activate();
    // the style's separator and frames aside, the client keeps its width where it could grow
    const int off = client->width() - keep;
    if (added_ > 0 && off != 0) {
        main_->resizeDocks({this}, {width() + off}, Qt::Horizontal);
        main_->layout()->activate();
    }
}

QString ExplanationPanel::text() const {
    return browser_->toPlainText();
}

void ExplanationPanel::makeRoom() {
    added_ = movedBy_ = 0;
    if (main_->isMaximized() || main_->isFullScreen() || !main_->isVisible())
        return;
    const QRect frame = main_->frameGeometry();
    const QScreen* screen = main_->screen();
    const QRect room = screen ? screen->availableGeometry() : frame.adjusted(0, 0, kWidth, 0);
    const int wanted = kWidth + main_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    // as wide as the screen allows, moving left when the right edge is near
    added_ = std::clamp(room.width() - frame.width(), 0, wanted);
    movedBy_ = std::max(0, frame.right() + added_ - room.right());
    if (movedBy_ > 0)
        main_->move(main_->x() - movedBy_, main_->y());
    movedTo_ = main_->pos();
    main_->resize(main_->width() + added_, main_->height());
}

void ExplanationPanel::giveBack() {
    // the window's least size without the panel first, or it holds the narrowing back
    main_->layout()->invalidate();
    main_->layout()->activate();
    if (added_ > 0)
        main_->resize(main_->width() - added_, main_->height());
    if (movedBy_ > 0 && main_->pos() == movedTo_) // back, unless the learner moved it meanwhile
        main_->move(main_->x() + movedBy_, main_->y());
    added_ = movedBy_ = 0;
    main_->layout()->invalidate(); // the client takes back what the panel held, now
    main_->layout()->activate();
}

void ExplanationPanel::closeEvent(QCloseEvent* event) {
    emit closedByUser();
    QDockWidget::closeEvent(event);
}

void ExplanationPanel::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    // hidden with the panel, not with the window: the window's own area comes back
    if (!main_->isHidden() && !event->spontaneous()) {
        emit docking(false);
        giveBack();
    }
}

void ExplanationPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDockWidget::keyPressEvent(event);
}
