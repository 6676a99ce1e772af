#include "session/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <cerrno>

namespace session::messages {

namespace {

// Below this the disk counts as full: a journal or a report needs more.
constexpr qint64 kNearlyFull = 1 << 20;

} // namespace

QString noAnswersYet() {
    return QStringLiteral("В дневнике ещё нет ответов: ошибок для работы пока нет.");
}

QString noMistakes() {
    return QStringLiteral("Ошибок для работы нет: на все вопросы последний ответ был верным.");
}

QString nothingToReview(qint64 nextMs) {
    const QString when = QLocale(QLocale::Russian)
                             .toString(QDateTime::fromMSecsSinceEpoch(nextMs),
                                       QStringLiteral("d MMMM yyyy 'в' HH:mm"));
    return QStringLiteral("Повторять пока нечего: все вопросы пройдены. Следующий вопрос подойдёт "
                          "к повторению %1.")
        .arg(when);
}

QString journalInMemory() {
    return QStringLiteral(
        "Дневник больше не удаётся записать на диск; дальше он ведётся в памяти.");
}

QString notDuringTest() {
    return QStringLiteral("Во время зачёта это недоступно.");
}

WriteFailure writeFailureOf(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return WriteFailure::NoFolder;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFailure::NoPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return WriteFailure::DiskFull;
    case EISDIR:
        return WriteFailure::NotRegularFile;
    default:
        return WriteFailure::Unknown;
    }
}

WriteFailure writeFailureOf(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::PermissionsError:
        return WriteFailure::NoPermission;
    case QFileDevice::ResourceError: // what Qt reports for a full disk
        return WriteFailure::DiskFull;
    default:
        return WriteFailure::Unknown;
    }
}

WriteFailure writeFailureAt(const QString& path) {
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return WriteFailure::NotRegularFile;
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists() || !folder.isDir())
        return WriteFailure::NoFolder;
    // a file is replaced through a new one made beside it, so the folder counts too
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return WriteFailure::NoPermission;
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isValid() && disk.isReady()) {
        if (disk.isReadOnly())
            return WriteFailure::NoPermission;
        if (disk.bytesAvailable() >= 0 && disk.bytesAvailable() < kNearlyFull)
            return WriteFailure::DiskFull;
    }
    return WriteFailure::Unknown;
}

QString writeFailureText(WriteFailure why) {
    switch (why) {
    case WriteFailure::NoFolder:
        return QStringLiteral("нет такой папки");
    case WriteFailure::NoPermission:
        return QStringLiteral("нет прав на запись в эту папку или в этот файл");
    case WriteFailure::DiskFull:
        return QStringLiteral("на диске не осталось места");
    case WriteFailure::NotRegularFile:
        return QStringLiteral("под этим именем уже есть папка или устройство, а не файл");
    case WriteFailure::Unknown:
        break;
    }
    return QStringLiteral("ошибка записи на диск");
}

QString cannotWriteFile(const QString& path, WriteFailure why) {
    const QFileInfo file(path);
    return QStringLiteral("Не удалось записать файл «%1» в папку %2: %3.")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), writeFailureText(why));
}

} // namespace session::messages
