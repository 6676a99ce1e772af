#pragma once

// The files the program writes for the learner (a journal's CSV, a test's
// report, a chart's bitmap): written whole or not at all through QSaveFile,
// readable by the owner only whatever the umask, and every write checked. A
// failure, or a cancel, leaves the file that was there byte for byte.

#include "journal/status.h"

#include <QByteArray>
#include <QSaveFile>

namespace journal {

class SaveFile {
  public:
    explicit SaveFile(const QString& path);
    ~SaveFile(); // without commit() the old file stays
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    Status open();
    // Collected in a buffer and written in large blocks; false once a write
    // has failed (status() says why), after which nothing more is written.
    bool write(const QByteArray& bytes);
    // The last block written, synced, then renamed over the old file.
    Status commit();
    // Stops here: the old file stays, the partial one is removed.
    void cancel();
    const Status& status() const { return status_; }

  private:
    bool flush();
    void fail(bool opening);

    QSaveFile file_;
    QByteArray buffer_;
    Status status_;
    bool open_ = false;
};

// The whole of `bytes` written to `path` as above.
Status saveFile(const QString& path, const QByteArray& bytes);

// Makes every missing folder of `dir` readable by the owner only (0700);
// folders that exist are left as they are.
Status makePrivateFolder(const QString& dir);

// Why writing `path` failed, found by looking at it and its folder: when the
// errno of the failing call is lost or says nothing useful.
Failure diagnose(const QString& path);

} // namespace journal
