#pragma once

// The class server's schema as this program ships it: class/schema.sql,
// embedded, and cut into the statements a driver runs one at a time.

#include "class/schema_version.h"

#include <QString>
#include <QStringList>

namespace classroom {

// The text of class/schema.sql.
QString schemaScript();

// `script` cut at the semicolons that end its statements: those inside
// quotes, quoted names, dollar-quoted bodies and comments do not count.
// Each statement starts at its first word (line comments before it are
// dropped) and comes without its semicolon; statements holding nothing are
// dropped. Strings are standard ones: no E'' backslash escapes.
QStringList sqlStatements(const QString& script);

} // namespace classroom
