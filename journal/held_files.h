#pragma once

// The journal files this process holds open through SQLite. Closing any
// descriptor of a file drops every POSIX lock the process holds on it,
// SQLite's included: another program would then take this one for gone,
// checkpoint and delete the write-ahead log still in use here. So a file
// held here is never opened outside SQLite, and a look at one that is not
// held is made while no connection of this process can open it.

#include <QByteArray>
#include <QString>

#include <mutex>
#include <vector>

#include <sys/stat.h>

namespace journal {

// Marks the file at `path` held from before a connection opens it until
// after it has closed: the file as it is now and, by noteOpened(), as the
// connection found it.
class HeldFile {
  public:
    explicit HeldFile(const QString& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    void noteOpened();

  private:
    void note();

    QByteArray name_;
    std::vector<std::pair<dev_t, ino_t>> files_;
};

// Taken while a descriptor of a journal file is open outside SQLite: no
// connection of this process opens one meanwhile.
std::unique_lock<std::mutex> lockHeldFiles();
// Whether a connection of this process holds the file `st` describes; only
// under lockHeldFiles().
bool isHeld(const struct stat& st);

} // namespace journal
