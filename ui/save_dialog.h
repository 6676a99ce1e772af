#pragma once

// The one way the window asks where to save a file: a save dialog that adds
// the file type's suffix to a name typed without one ("мой дневник" is
// written as "мой дневник.csv"), starts in the folder last saved to during
// this run (the home folder the first time: nothing is written to remember
// it), and opens again with the same name after a write that failed.

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Asks for a file of type `suffix` ("csv", "pdf"), suggesting the file name
// `suggested` in the last folder used; `filter` names the type ("CSV
// (*.csv)"). Empty when cancelled.
QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                    const QString& suffix, const QString& filter);

// Asks as above, then `write`s the file; while `write` fails (it says why
// and returns false), asks again with the path that failed. True once written,
// false when cancelled.
bool saveFile(QWidget* parent, const QString& title, const QString& suggested,
              const QString& suffix, const QString& filter,
              const std::function<bool(const QString& path)>& write);

// The folder the next save dialog starts in.
QString lastSaveFolder();

} // namespace ui
