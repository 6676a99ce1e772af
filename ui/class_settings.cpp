/*
 * Builds the libpq connection string from a class's settings and keeps those settings in one group
 * of the program's INI file. What save() writes load() reads back under the same key names, so a
 * key renamed in one has to be renamed in the other. Values left out of the file or the string
 * fall back to defaults. forget() drops the group, and the file too once it holds nothing else.
 */
#include "ui/class_settings.h"

#include "class/conninfo.h"
#include "ui/settings_file.h"
#include "ui/theme.h"

#include <QFile>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("class");

} // namespace

QString ClassSettings::conninfo() const {
    classroom::ConnInfo info;
    if (!host.isEmpty())
        info.set(QStringLiteral("host"), host);
    // A port of 0 leaves the key out and libpq picks its own; 5433 is written as port=5433.
    if (port > 0)
        info.set(QStringLiteral("port"), QString::number(port));
    info.set(QStringLiteral("dbname"), database);
    info.set(QStringLiteral("user"), user);
    info.set(QStringLiteral("sslmode"), tls);
    if (tls == QLatin1String("verify-full") && !caFile.isEmpty())
        info.set(QStringLiteral("sslrootcert"), caFile);
    return info.toString();
}

ClassSettings ClassSettings::load() {
    QSettings s(ui::Themes::settingsPath(), QSettings::IniFormat);
    s.beginGroup(kGroup);
    ClassSettings c;
    c.host = s.value(QStringLiteral("host")).toString();
    c.port = s.value(QStringLiteral("port"), 0).toInt();
    c.database = s.value(QStringLiteral("database")).toString();
    c.user = s.value(QStringLiteral("user")).toString();
    // The fallback is the value the struct was built with, so a file without the key gives
    // "prefer".
    c.tls = s.value(QStringLiteral("tls"), c.tls).toString();
    c.caFile = s.value(QStringLiteral("ca_file")).toString();
    c.teacher = s.value(QStringLiteral("role")).toString() == QLatin1String("teacher");
    return c;
}

void ClassSettings::save() const {
    QSettings s(ui::Themes::settingsPath(), QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.remove(QString()); // the group's keys: none of an earlier class stays
    s.setValue(QStringLiteral("host"), host);
    s.setValue(QStringLiteral("port"), port);
    s.setValue(QStringLiteral("database"), database);
    s.setValue(QStringLiteral("user"), user);
    s.setValue(QStringLiteral("tls"), tls);
    if (!caFile.isEmpty())
        s.setValue(QStringLiteral("ca_file"), caFile);
    // Written for a teacher alone: load() takes a missing role as a learner's.
    if (teacher)
        s.setValue(QStringLiteral("role"), QStringLiteral("teacher"));
    s.endGroup();
    ui::syncPrivately(s);
}

void ClassSettings::forget() {
    const QString path = ui::Themes::settingsPath();
    {
        QSettings s(path, QSettings::IniFormat);
        s.remove(kGroup);
        ui::syncPrivately(s);
        // Other groups still hold keys, so the file stays.
        if (!s.allKeys().isEmpty())
            return;
    }
    QFile::remove(path); // nothing left to keep: no file
}
