#include "icons/window_icon.h"

#include <QString>

namespace icons {

QIcon windowIcon() {
    // Every size given here is decoded at start-up; the large ones serve the
    // desktop's theme only and are installed, not embedded.
    QIcon icon;
    for (const QString& size : QStringLiteral(KVORINTA_WINDOW_ICON_SIZES).split(QLatin1Char(',')))
        icon.addFile(QStringLiteral(":/icons/%1/kvorinta.png").arg(size));
    return icon;
}

} // namespace icons
