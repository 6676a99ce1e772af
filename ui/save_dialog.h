#pragma once

// The one way the window asks where to save a file: a save dialog that adds
// the file type's suffix to a name typed without one ("мой дневник" is
// written as "мой дневник.csv").

#include <QString>

class QWidget;

namespace ui {

// Asks for a file of type `suffix` ("csv", "pdf"), suggesting `suggested`;
// `filter` names the type ("CSV (*.csv)"). Empty when cancelled.
QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                    const QString& suffix, const QString& filter);

} // namespace ui
