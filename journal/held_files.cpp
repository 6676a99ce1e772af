/*
 * Counts how many HeldFile objects hold each file, in one process-wide map behind one mutex. Files
 * are keyed by device and inode, so a renamed or linked path still finds the same entry.
 */
#include "journal/held_files.h"

#include <QFile>

#include <algorithm>
#include <map>

namespace journal {

namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

// How many connections hold each file; only under the mutex.
std::map<std::pair<dev_t, ino_t>, int>& held() {
    static std::map<std::pair<dev_t, ino_t>, int> files;
    return files;
}

} // namespace

HeldFile::HeldFile(const QString& path) : name_(QFile::encodeName(path)) {
    note();
}

HeldFile::~HeldFile() {
    const std::lock_guard lock(mutex());
    for (const auto& file : files_)
        if (auto it = held().find(file); it != held().end() && --it->second == 0)
            held().erase(it);
}

void HeldFile::noteOpened() {
    note();
}

void HeldFile::note() {
    struct stat st {};
    if (::stat(name_.constData(), &st) != 0)
        return;
    const std::pair<dev_t, ino_t> file{st.st_dev, st.st_ino};
    // Counted once per object, since the destructor takes off one for each entry in files_.
    if (std::find(files_.begin(), files_.end(), file) != files_.end())
        return;
    const std::lock_guard lock(mutex());
    files_.push_back(file);
    ++held()[file];
}

// The mutex is not recursive: a thread that creates or destroys a HeldFile while holding this lock
// can deadlock.
std::unique_lock<std::mutex> lockHeldFiles() {
    return std::unique_lock(mutex());
}

bool isHeld(const struct stat& st) {
    return held().count({st.st_dev, st.st_ino}) != 0;
}

} // namespace journal
