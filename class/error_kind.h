#pragma once

// The kind of a failed connection or statement, read from Qt's PostgreSQL
// driver's error. A statement's error carries its SQLSTATE; a failed
// connection only libpq's text, whose client part the sync thread keeps in
// English (it runs in the C locale) and whose server part comes in the
// server's language, so both English and Russian are read.

#include "class/sync_state.h"

class QSqlError;

namespace classroom {

SyncError connectErrorKind(const QSqlError& error);
SyncError statementErrorKind(const QSqlError& error);

} // namespace classroom
