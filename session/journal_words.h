#pragma once

// The sentences the learner reads about the journal and the files written
// for them: the one place where a journal::Failure becomes Russian. The
// journal and the reports give the cause; the detail stays in the log.

#include "journal/journal.h"

#include <QDir>
#include <QFileInfo>

namespace words {

inline QString cause(journal::Failure failure, const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    switch (failure) {
    case journal::Failure::DiskFull:
        return QStringLiteral("на диске не осталось места");
    case journal::Failure::NoPermission:
        return QStringLiteral("нет прав на запись в папку %1").arg(folder);
    case journal::Failure::NoSuchFolder:
        return QStringLiteral("нет папки %1").arg(folder);
    case journal::Failure::NotRegularFile:
        return QStringLiteral("на месте файла %1 находится папка, канал или другой особый файл")
            .arg(file);
    case journal::Failure::Locked:
        return QStringLiteral("файл %1 занят другой программой").arg(file);
    case journal::Failure::Damaged:
        return QStringLiteral("файл %1 поврежден").arg(file);
    case journal::Failure::Newer:
        return QStringLiteral("файл %1 записан более новой версией программы").arg(file);
    case journal::Failure::Cancelled:
        return QStringLiteral("запись отменена");
    case journal::Failure::None:
    case journal::Failure::Other:
        break;
    }
    return QStringLiteral("ошибка записи в %1").arg(file);
}

// What the learner is told after the journal file at `path` was taken up;
// empty when all went well.
inline QString openingNotice(const journal::Opened& opened, const QString& path) {
    if (opened.status.failure == journal::Failure::Newer)
        return QStringLiteral("Файл дневника %1 записан более новой версией программы и "
                              "оставлен как есть; в этом сеансе дневник ведется в памяти.")
            .arg(QDir::toNativeSeparators(path));
    if (!opened.status)
        return QStringLiteral("Дневник не удается вести в файле: %1. В этом сеансе он ведется в "
                              "памяти, и ответы после закрытия программы не сохранятся.")
            .arg(cause(opened.status.failure, path));
    if (!opened.setAside.isEmpty())
        return QStringLiteral("Файл дневника был поврежден или принадлежит другой программе. Он "
                              "сохранен под именем %1, начат новый дневник.")
            .arg(QFileInfo(opened.setAside).fileName());
    return {};
}

// A journal on disk that failed under the learner: the run goes on in memory.
inline QString recordingMovedToMemory() {
    return QStringLiteral(
        "Дневник больше не удается записать на диск; дальше он ведется в памяти.");
}

inline QString fileNotWritten(const journal::Status& status, const QString& path) {
    if (status.failure == journal::Failure::Cancelled)
        return QStringLiteral("Запись файла %1 отменена; прежний файл не изменен.")
            .arg(QDir::toNativeSeparators(path));
    return QStringLiteral("Не удалось записать файл %1: %2.")
        .arg(QDir::toNativeSeparators(path), cause(status.failure, path));
}

} // namespace words
