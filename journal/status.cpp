/*
 * Turns an errno into a Failure, and a Failure into fixed English words for logs; both are plain
 * switches that keep no state.
 */
#include "journal/status.h"

#include <cerrno>

namespace journal {

Failure failureOfErrno(int error) {
    // An errno of 0 also lands in the default and gives Other, never None, so ask only after a
    // call has failed.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Failure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return Failure::NoPermission;
    case ENOENT:
    case ENOTDIR:
        return Failure::NoSuchFolder;
    case EISDIR:
    // ELOOP belongs here because an open that refuses to follow links reports a symbolic link this
    // way.
    case ELOOP:
    case ENXIO:
    case ENODEV:
        return Failure::NotRegularFile;
    case EBUSY:
    case EAGAIN:
        return Failure::Locked;
    default:
        return Failure::Other;
    }
}

const char* failureName(Failure failure) {
    switch (failure) {
    case Failure::None:
        return "ok";
    case Failure::DiskFull:
        return "the disk is full";
    case Failure::NoPermission:
        return "no permission to write there";
    case Failure::NotReadable:
        return "no permission to read it";
    case Failure::ReadOnlyFile:
        return "no permission to write the file";
    case Failure::NoSuchFolder:
        return "the folder does not exist and cannot be made";
    case Failure::NotRegularFile:
        return "not a regular file";
    case Failure::Locked:
        return "held by another program";
    case Failure::Damaged:
        return "damaged";
    case Failure::Newer:
        return "written by a newer version";
    case Failure::Cancelled:
        return "cancelled";
    // Leaves the switch for the return below, which also catches a value outside the enumeration.
    case Failure::Other:
        break;
    }
    return "cannot be written";
}

} // namespace journal
