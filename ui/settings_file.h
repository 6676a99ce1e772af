#pragma once

// The program's settings file (`settings.ini` in the platform's configuration
// folder) is the learner's alone: the folder 0700 and the file 0600 whatever
// the umask, since another local user who could change it could point the
// learner at another class server.

class QSettings;

namespace ui {

// Writes what `settings` holds to its file, the folder made private first
// (made when missing) and the file after. False when either cannot be.
bool syncPrivately(QSettings& settings);

} // namespace ui
