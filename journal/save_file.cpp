/*
 * Gathers bytes in memory and passes them in blocks to QSaveFile, whose new file replaces the
 * target only at commit(). The calls run open(), then write() as often as needed, then commit(); a
 * failure is kept in status_, and once it is there write(), flush() and commit() return early.
 * open_ tells whether there is an unfinished file to cancel. makePrivateFolder() and diagnose()
 * ask the file system directly through POSIX calls.
 */
#include "journal/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcFiles, "kvorinta.files")

namespace journal {

namespace {

// Large enough that a million-row export makes few system calls.
constexpr qsizetype kBlock = 1 << 18;

} // namespace

// The folder is looked at before the file, and free space last; the first obstacle found is the
// one reported. A missing target is no obstacle, as writing would create it.
Failure diagnose(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Failure::NoSuchFolder;
    if (::stat(file.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return Failure::NotRegularFile;
    if (::access(folder.constData(), W_OK) != 0)
        return failureOfErrno(errno) == Failure::NoPermission ? Failure::NoPermission
                                                              : Failure::Other;
    struct statvfs fs {};
    if (::statvfs(folder.constData(), &fs) == 0 && fs.f_bavail == 0)
        return Failure::DiskFull;
    return Failure::Other;
}

SaveFile::SaveFile(const QString& path) : file_(path) {}

SaveFile::~SaveFile() {
    if (open_)
        file_.cancelWriting();
}

void SaveFile::fail(bool opening) {
    // Saved at once, since the calls below, diagnose() among them, can overwrite errno.
    const int error = errno;
    // A path that cannot be opened says more by its shape than by an errno
    // Qt may not have set; a write says it by its errno (no space, mostly).
    Failure cause = opening ? diagnose(file_.fileName()) : failureOfErrno(error);
    // Other means the first source could not tell, so the second one is asked.
    if (cause == Failure::Other)
        cause = opening ? failureOfErrno(error) : diagnose(file_.fileName());
    QString detail = file_.errorString();
    if (detail.isEmpty() || detail == QLatin1String("Unknown error"))
        detail = QString::fromLocal8Bit(strerror(error));
    status_ = {cause, QStringLiteral("%1: %2").arg(file_.fileName(), detail)};
    qCWarning(lcFiles).noquote() << "cannot write" << status_.detail;
    if (open_)
        file_.cancelWriting();
}

Status SaveFile::open() {
    errno = 0;
    // unbuffered: our own blocks reach the disk at once, so a failing write
    // is seen with its own errno
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(true);
        return status_;
    }
    open_ = true;
    // Done before any content is written; a refusal is logged and the save goes on.
    if (!file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qCWarning(lcFiles).noquote() << "cannot make" << file_.fileName() << "private";
    return status_;
}

bool SaveFile::flush() {
    if (!status_.ok() || !open_)
        return false;
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    // A write may take fewer bytes than offered: if 100000 of 262144 go out, the next round offers
    // the remaining 162144.
    while (left > 0) {
        errno = 0;
        const qint64 n = file_.write(data, left);
        if (n <= 0) {
            fail(false);
            return false;
        }
        data += n;
        left -= n;
    }
    buffer_.resize(0); // keeps its room for the next block
    return true;
}

bool SaveFile::write(const QByteArray& bytes) {
    if (!status_.ok() || !open_)
        return false;
    // Between successful calls the buffer holds less than kBlock, so with this room the append
    // does not have to reallocate.
    if (buffer_.capacity() < kBlock + bytes.size())
        buffer_.reserve(kBlock + bytes.size());
    buffer_.append(bytes);
    // Below kBlock, true means only that the bytes are buffered; commit() tells whether they
    // reached the file.
    return buffer_.size() < kBlock || flush();
}

Status SaveFile::commit() {
    // Without this, a commit() with no open file would return an ok status, because flush() then
    // returns false without setting one.
    if (!open_ && status_.ok())
        status_ = {Failure::Other, file_.fileName() + QStringLiteral(": not open")};
    if (!status_.ok() || !flush())
        return status_;
    errno = 0;
    if (!file_.commit()) {
        // Cleared before fail(), which would otherwise cancel a save that has already ended.
        open_ = false; // commit has discarded the new file
        fail(false);
        return status_;
    }
    open_ = false;
    return status_;
}

void SaveFile::cancel() {
    if (open_)
        file_.cancelWriting();
    buffer_.clear();
    // An earlier failure keeps its own cause.
    if (status_.ok())
        status_ = {Failure::Cancelled, file_.fileName() + QStringLiteral(": cancelled")};
}

Status saveFile(const QString& path, const QByteArray& bytes) {
    SaveFile file(path);
    if (Status s = file.open(); !s)
        return s;
    // The result can be ignored: a failed write leaves its status for commit() to return.
    file.write(bytes);
    return file.commit();
}

Status makePrivateFolder(const QString& dir) {
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    // the missing folders, outermost first
    QStringList missing;
    // Climbs until a path exists or the root, which is its own parent, is reached. For /a/b/c with
    // only /a present, missing becomes /a/b, /a/b/c.
    for (QString p = clean; !QFileInfo::exists(p) && p != QFileInfo(p).path();
         p = QFileInfo(p).path())
        missing.prepend(p);
    for (const QString& p : missing) {
        const QByteArray name = QFile::encodeName(p);
        // EEXIST is accepted, as another process may have made the folder since the check above.
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
            const int error = errno;
            const Status s{failureOfErrno(error), QStringLiteral("%1: %2").arg(
                                                      p, QString::fromLocal8Bit(strerror(error)))};
            qCWarning(lcFiles).noquote() << "cannot make the folder" << s.detail;
            return s;
        }
        ::chmod(name.constData(), 0700); // whatever the umask took away
    }
    // Catches a regular file standing at the path, which the loops above pass over because it
    // exists.
    struct stat st {};
    if (::stat(QFile::encodeName(clean).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        const Status s{Failure::NoSuchFolder, clean + QStringLiteral(": not a folder")};
        qCWarning(lcFiles).noquote() << "cannot make the folder" << s.detail;
        return s;
    }
    return {};
}

} // namespace journal
