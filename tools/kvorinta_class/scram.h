#pragma once

// A SCRAM-SHA-256 password verifier as PostgreSQL stores it, made here so a
// new role's password never reaches the server (nor its logs) in clear, as
// psql's \password does it.

#include <QByteArray>
#include <QString>

namespace classadmin {

// "SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>", base64 parts.
// PostgreSQL prepares a password by SASLprep first, which leaves printable
// ASCII as it is; callers pass only such passwords here.
QString scramVerifier(const QByteArray& password, const QByteArray& salt, int iterations = 4096);

// True when `password` is printable ASCII, so that scramVerifier() fits it.
bool verifiable(const QString& password);

} // namespace classadmin
