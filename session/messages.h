#pragma once

// What the learner is told, in Russian, chosen in one place for both front
// ends.

#include <QFileDevice>
#include <QString>
#include <QtGlobal>

namespace session::messages {

// "Работа над ошибками" found nothing to set up: with the journal empty,
// or with every question's latest answer right.
QString noAnswersYet();
QString noMistakes();
// Nothing due for review; the next question falls due at `nextMs`.
QString nothingToReview(qint64 nextMs);
QString journalInMemory();
QString notDuringTest();

// Why a file could not be written, as far as the learner can act on it.
enum class WriteFailure {
    NoFolder,       // the folder it goes in is missing
    NoPermission,   // the folder or the file may not be written
    DiskFull,       // no room left on the disk
    NotRegularFile, // a folder or a device stands at the path
    Unknown,
};

// From the error number of the call that failed.
WriteFailure writeFailureOf(int errnoValue);
// From a file's error code; the codes that do not say why give Unknown.
WriteFailure writeFailureOf(QFileDevice::FileError error);
// Found by looking at `path` after a write to it failed, for writers that
// report only that they failed.
WriteFailure writeFailureAt(const QString& path);

// The cause as a phrase: "нет такой папки".
QString writeFailureText(WriteFailure why);
// "Не удалось записать файл «name»: нет такой папки." with the file's name
// and its folder.
QString cannotWriteFile(const QString& path, WriteFailure why);

} // namespace session::messages
