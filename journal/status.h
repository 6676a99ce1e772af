#pragma once

// What went wrong when the journal or a file the program writes could not be
// written or opened, as a value. The cause is for the front end to word; the
// detail (the system's or SQLite's own words) is for the log, never for the
// learner.

#include <QString>

namespace journal {

enum class Failure {
    None,
    DiskFull,       // no space (or quota) left
    NoPermission,   // not allowed, or a read-only file system
    NotReadable,    // the file is there but may not be read
    ReadOnlyFile,   // the file is there but may not be written
    NoSuchFolder,   // the folder is missing and cannot be made, or a file stands in its place
    NotRegularFile, // a folder, pipe, socket, device or dangling link at the path
    Locked,         // another program held the journal longer than we wait
    Damaged,        // a damaged or foreign file that could not be set aside
    Newer,          // written by a newer version of the program: left alone
    Cancelled,      // the learner stopped it; nothing was replaced
    Other,
};

struct Status {
    Failure failure = Failure::None;
    QString detail;

    bool ok() const { return failure == Failure::None; }
    explicit operator bool() const { return ok(); }
};

// A status and, when it is ok, a value.
template <class T> struct Outcome {
    Status status;
    T value{};
};

// The cause of an errno from a file operation.
Failure failureOfErrno(int error);

// The short English name of a failure, for logs and the driver's error lines.
const char* failureName(Failure failure);

} // namespace journal
