#include "ui/explanation_panel.h"

#include "ui/texts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace {

constexpr int kWidth = 380;
constexpr int kMinimumWidth = 160; // room for it beside the smallest window on a small screen
constexpr int kReadableLines = 8;  // under the client: the fewest lines it shows, where it can

bool across(Qt::DockWidgetArea area) {
    return area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
}

} // namespace

ExplanationPanel::ExplanationPanel(QMainWindow* mainWindow)
    : QDockWidget(mainWindow), main_(mainWindow), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("explanationPanel"));
    // the learner may drag it to another side of the window, not off it
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setMinimumWidth(kMinimumWidth);
    browser_->setOpenLinks(false);
    (new ui::Texts(this))->add([this] {
        setWindowTitle(tr("Разбор"));
        browser_->setAccessibleName(tr("Разбор"));
    });
    setWidget(browser_);
    main_->addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    connect(this, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
        if (placing_ || !isVisible() || area == Qt::NoDockWidgetArea)
            return;
        learners_ = area;
        emit docking(area);
    });
}

Qt::DockWidgetArea ExplanationPanel::chosenArea() const {
    if (learners_ != Qt::NoDockWidgetArea)
        return learners_;
    if (!main_->isVisible())
        return Qt::RightDockWidgetArea;
    // beside the chart where the window can grow by the whole panel, or has
    // that much to spare; else along the bottom, where the lines have the
    // window's width and the chart and the options keep theirs
    int beside = spare_ ? std::max(spare_(), 0) : 0;
    const QScreen* screen = main_->screen();
    if (screen && !main_->isMaximized() && !main_->isFullScreen())
        beside += std::max(screen->availableGeometry().width() - main_->frameGeometry().width(), 0);
    const int wanted = kWidth + main_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    return beside >= wanted ? Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea;
}

void ExplanationPanel::showText(const QString& text) {
    browser_->setPlainText(text);
    // the blank line between paragraphs at half a line: more of the text in sight
    QTextCursor cursor(browser_->document());
    for (QTextBlock b = browser_->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().isEmpty())
            continue;
        QTextBlockFormat half = b.blockFormat();
        half.setLineHeight(50, QTextBlockFormat::ProportionalHeight);
        cursor.setPosition(b.position());
        cursor.setBlockFormat(half);
    }
    if (isVisible())
        return;
    const Qt::DockWidgetArea area = chosenArea();
    QWidget* client = main_->centralWidget();
    const QSize keep = client->size();
    placing_ = true;
    if (main_->dockWidgetArea(this) != area)
        main_->addDockWidget(area, this);
    emit docking(area);
    makeRoom(area);
    show();
    const Qt::Orientation along = across(area) ? Qt::Vertical : Qt::Horizontal;
    const int wanted = across(area) ? heightFor(main_->width()) : kWidth;
    main_->resizeDocks({this}, {wanted}, along);
    main_->layout()->activate();
    // the style's separator and frames aside, the client keeps its size where
    // the window could grow by the whole panel
    const int off =
        across(area) ? client->height() - keep.height() : client->width() - keep.width();
    const bool grew = across(area) ? grewFully_ : added_.width() > 0;
    if (grew && off != 0) {
        main_->resizeDocks({this}, {(across(area) ? height() : width()) + off}, along);
        main_->layout()->activate();
    }
    // under the client: the client gives up height only as far as the main
    // window keeps it (kept_), that is as far as the chart keeps its picture,
    // and further only for the lines the panel reads well in
    if (across(area) && kept_) {
        const int readable = std::min(height(), heightForLines(kReadableLines));
        const int short_ = kept_(client->height() + height() - readable) - client->height();
        if (short_ > 0) {
            main_->resizeDocks({this}, {height() - short_}, along);
            main_->layout()->activate();
        }
    }
    placing_ = false;
}

QString ExplanationPanel::text() const {
    return browser_->toPlainText();
}

QSize ExplanationPanel::chrome() const {
    // the title bar and the frames around the text: what the panel adds to its browser
    const QSize around =
        isVisible() ? size() - browser_->size() : minimumSizeHint() - browser_->minimumSizeHint();
    return around.expandedTo(QSize(0, 0)) +
           2 * QSize(browser_->frameWidth(), browser_->frameWidth());
}

int ExplanationPanel::heightFor(int width) const {
    const std::unique_ptr<QTextDocument> doc(browser_->document()->clone());
    doc->setTextWidth(width - chrome().width());
    return qCeil(doc->size().height()) + chrome().height();
}

int ExplanationPanel::heightForLines(int lines) const {
    return lines * browser_->fontMetrics().lineSpacing() +
           qCeil(2 * browser_->document()->documentMargin()) + chrome().height();
}

void ExplanationPanel::makeRoom(Qt::DockWidgetArea area) {
    added_ = QSize(0, 0);
    movedBy_ = QPoint();
    grewFully_ = false;
    if (main_->isMaximized() || main_->isFullScreen() || !main_->isVisible())
        return;
    const QRect frame = main_->frameGeometry();
    const QScreen* screen = main_->screen();
    const int separator = main_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    // as large as the screen allows, moving left or up when the edge is near
    if (across(area)) {
        const int wanted = heightFor(main_->width()) + separator;
        const QRect room = screen ? screen->availableGeometry() : frame.adjusted(0, 0, 0, wanted);
        added_.setHeight(std::clamp(room.height() - frame.height(), 0, wanted));
        grewFully_ = added_.height() == wanted;
        movedBy_.setY(std::max(0, frame.bottom() + added_.height() - room.bottom()));
        // and as wide as the client's design, so the status captions under it show whole
        const int narrower = spare_ ? std::max(-spare_(), 0) : 0;
        added_.setWidth(std::clamp(room.width() - frame.width(), 0, narrower));
        movedBy_.setX(std::max(0, frame.right() + added_.width() - room.right()));
    } else {
        const int wanted = kWidth + separator;
        const QRect room = screen ? screen->availableGeometry() : frame.adjusted(0, 0, wanted, 0);
        added_.setWidth(std::clamp(room.width() - frame.width(), 0, wanted));
        movedBy_.setX(std::max(0, frame.right() + added_.width() - room.right()));
    }
    if (!movedBy_.isNull())
        main_->move(main_->pos() - movedBy_);
    movedTo_ = main_->pos();
    main_->resize(main_->size() + added_);
}

void ExplanationPanel::giveBack() {
    // the window's least size without the panel first, or it holds the shrinking back
    main_->layout()->invalidate();
    main_->layout()->activate();
    if (added_ != QSize(0, 0))
        main_->resize(main_->size() - added_);
    // back, unless the learner moved it meanwhile
    if (!movedBy_.isNull() && main_->pos() == movedTo_)
        main_->move(main_->pos() + movedBy_);
    added_ = QSize(0, 0);
    movedBy_ = QPoint();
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
        emit docking(Qt::NoDockWidgetArea);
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
