#pragma once

// The sentences the learner reads about the journal and the files written
// for them: the one place where a journal::Failure becomes words, in the
// language the program speaks. The journal and the reports give the cause;
// the detail stays in the log.

#include "journal/journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace words {

inline QString cause(journal::Failure failure, const QString& path) {
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    switch (failure) {
    case journal::Failure::DiskFull:
        return QCoreApplication::translate("JournalWords", "на диске не осталось места");
    case journal::Failure::NoPermission:
        return QCoreApplication::translate("JournalWords", "нет прав на запись в папку %1")
            .arg(folder);
    case journal::Failure::NotReadable:
        return QCoreApplication::translate("JournalWords", "нет прав на чтение файла %1").arg(file);
    case journal::Failure::ReadOnlyFile:
        return QCoreApplication::translate("JournalWords", "файл %1 открыт только для чтения")
            .arg(file);
    case journal::Failure::NoSuchFolder:
        return QCoreApplication::translate("JournalWords", "нет папки %1").arg(folder);
    case journal::Failure::NotRegularFile:
        return QCoreApplication::translate(
                   "JournalWords",
                   "на месте файла %1 находится папка, канал, ссылка на несуществующий "
                   "файл или другой особый файл")
            .arg(file);
    case journal::Failure::Locked:
        return QCoreApplication::translate("JournalWords", "файл %1 занят другой программой")
            .arg(file);
    case journal::Failure::Damaged:
        return QCoreApplication::translate("JournalWords", "файл %1 поврежден").arg(file);
    case journal::Failure::Newer:
        return QCoreApplication::translate("JournalWords",
                                           "файл %1 записан более новой версией программы")
            .arg(file);
    case journal::Failure::Cancelled:
        return QCoreApplication::translate("JournalWords", "запись отменена");
    case journal::Failure::None:
    case journal::Failure::Other:
        break;
    }
    return QCoreApplication::translate("JournalWords", "ошибка записи в %1").arg(file);
}

// What the learner is told after the journal file at `path` was taken up;
// empty when all went well.
inline QString openingNotice(const journal::Opened& opened, const QString& path) {
    if (opened.status.failure == journal::Failure::Newer)
        return QCoreApplication::translate(
                   "JournalWords", "Файл дневника %1 записан более новой версией программы и "
                                   "оставлен как есть; в этом сеансе дневник ведется в памяти.")
            .arg(QDir::toNativeSeparators(path));
    if (!opened.status)
        return QCoreApplication::translate(
                   "JournalWords",
                   "Дневник не удается вести в файле: %1. В этом сеансе он ведется в "
                   "памяти, и ответы после закрытия программы не сохранятся.")
            .arg(cause(opened.status.failure, path));
    if (!opened.setAside.isEmpty())
        return QCoreApplication::translate(
                   "JournalWords",
                   "Файл дневника был поврежден или принадлежит другой программе. Он "
                   "сохранен под именем %1, начат новый дневник.")
            .arg(QFileInfo(opened.setAside).fileName());
    return {};
}

// A journal on disk that failed under the learner: the run goes on in memory.
inline QString recordingMovedToMemory() {
    return QCoreApplication::translate(
        "JournalWords", "Дневник больше не удается записать на диск; дальше он ведется в памяти.");
}

inline QString fileNotWritten(const journal::Status& status, const QString& path) {
    if (status.failure == journal::Failure::Cancelled)
        return QCoreApplication::translate("JournalWords",
                                           "Запись файла %1 отменена; прежний файл не изменен.")
            .arg(QDir::toNativeSeparators(path));
    return QCoreApplication::translate("JournalWords", "Не удалось записать файл %1: %2.")
        .arg(QDir::toNativeSeparators(path), cause(status.failure, path));
}

// "Очистить дневник…" found the journal file at `path` held by another
// program, or failed on the disk: nothing was deleted.
inline QString notCleared(const journal::Status& status, const QString& path) {
    if (status.failure == journal::Failure::Locked)
        return QCoreApplication::translate(
                   "JournalWords", "Дневник не очищен: файл %1 сейчас занят другой программой. "
                                   "Ничего не удалено; попробуйте еще раз, когда она закончит "
                                   "запись.")
            .arg(QDir::toNativeSeparators(path));
    return fileNotWritten(status, path);
}

// The same while the journal file is still being opened.
inline QString notClearedWhileOpening() {
    return QCoreApplication::translate("JournalWords",
                                       "Дневник не очищен: файл дневника еще открывается. "
                                       "Ничего не удалено; попробуйте еще раз через несколько "
                                       "секунд.");
}

} // namespace words
