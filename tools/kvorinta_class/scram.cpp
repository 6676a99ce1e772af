/*
 * Builds the text a PostgreSQL server stores in place of a password. The password and salt are
 * stretched into one salted key, two keys are derived from it by HMAC, and the client's one is
 * hashed once more before it is written. verifiable() is the check to make on a password before
 * scramVerifier() is called, which does not repeat it.
 */
#include "tools/kvorinta_class/scram.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace classadmin {

namespace {

QByteArray hmac(const QByteArray& key, const QByteArray& message) {
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// PBKDF2 with HMAC-SHA-256 for one block: the 32 bytes SCRAM needs.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The block number 1 as four big-endian bytes; the length is given because the literal starts
    // with zero bytes.
    mac.addData(QByteArray("\0\0\0\1", 4));
    QByteArray u = mac.result();
    QByteArray out = u;
    // Starts at 1 because the first round is already in out.
    for (int i = 1; i < iterations; ++i) {
        // reset() drops the message but keeps the key.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < out.size(); ++k)
            out[k] = char(out[k] ^ u[k]);
    }
    return out;
}

} // namespace

QString scramVerifier(const QByteArray& password, const QByteArray& salt, int iterations) {
    const QByteArray salted = pbkdf2(password, salt, iterations);
    const QByteArray clientKey = hmac(salted, "Client Key");
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey = hmac(salted, "Server Key");
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

bool verifiable(const QString& password) {
    for (QChar c : password)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    // An empty password passes the loop, so it is refused here.
    return !password.isEmpty();
}

} // namespace classadmin
