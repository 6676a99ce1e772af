#pragma once

// The private class server the class benchmarks share: made by
// scripts/class-server in the build folder, reached over its Unix socket.

#include "class/conninfo.h"

#include <QProcess>
#include <QString>

#include <unistd.h>

namespace bench {

inline const QString kServerDir = QStringLiteral(BENCH_SERVER_DIR);

// scripts/class-server start|stop, its output passed on.
inline bool classServer(const char* action) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(CLASS_SERVER_SCRIPT), {QString::fromLatin1(action), kServerDir});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The cluster's superuser: as root it runs as Debian's postgres user.
inline QString superuser() {
    return geteuid() == 0 ? QStringLiteral("postgres") : qEnvironmentVariable("USER");
}

inline QString conninfo(const QString& db, const QString& user) {
    classroom::ConnInfo info;
    info.set(QStringLiteral("host"), kServerDir);
    info.set(QStringLiteral("dbname"), db);
    info.set(QStringLiteral("user"), user);
    return info.toString();
}

} // namespace bench
