#include "ui/hover_help.h"

#include "chart/explanation.h"
#include "chart/layout.h"
#include "content/content.h"

#include <QLabel>
#include <QPixmap>

#include <cmath>
#include <cstdint>

std::optional<int> hoverRowAt(int y, double pictureHeight) {
    if (pictureHeight <= 0)
        return std::nullopt;
    // The product is kept to 32 bits, as the mapping has always done: a pointer
    // far outside any screen (y above 3.7 million) wraps instead of mapping
    // past the picture, and every real position maps exactly as before.
    const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(y) * chart::kHeight);
    // nearbyint rounds in the default mode: to nearest, halves to even
    const double mapped = std::nearbyint(product / pictureHeight);
    if (mapped < 0 || mapped >= chart::kHeight)
        return std::nullopt;
    return chart::rowAt(static_cast<int>(mapped));
}

void HoverHelp::pointerAt(int y, double pictureHeight) {
    const std::optional<int> row = hoverRowAt(y, pictureHeight);
    if (row && hidden_) {
        hidden_ = false;
        frame_->show();
    }
    if (!row || *row == row_)
        return;
    const chart::Row& named = chart::kChartRows[static_cast<std::size_t>(*row - 1)];
    const int picture = named.picture;
    frame_->setToolTip(chart::rowName(*row));
    frame_->setAccessibleDescription(chart::rowName(*row));
    // On a high-density screen the frame shows the double-resolution drawing.
    frame_->setPixmap(QPixmap::fromImage(frame_->devicePixelRatioF() > 1
                                             ? content::sharpPointPicture(picture)
                                             : content::pointPicture(picture)));
    ++fetches_;
    row_ = *row;
}

void HoverHelp::hide() {
    if (row_ == 0 || hidden_)
        return;
    hidden_ = true;
    frame_->hide();
}
