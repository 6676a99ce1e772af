#include "ui/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ui {

bool syncPrivately(QSettings& settings) {
    const QString path = settings.fileName();
    const QString folder = QFileInfo(path).absolutePath();
    // the folder first: with it closed to others, the file is never theirs to reach
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner))
        return false;
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    return !QFileInfo::exists(path) ||
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace ui
