#pragma once

// The few libpq calls the class makes itself, from libpq loaded the first
// time one is needed: linked in, libpq and the TLS, Kerberos and LDAP
// libraries behind it would be loaded and relocated at every start, class or
// none. Qt's PostgreSQL driver loads the same libpq for its connections, so
// these calls act on the driver's own connections.

#include <libpq-fe.h>

namespace classroom::pq {

struct Api {
    decltype(&::PQconninfoParse) conninfoParse;
    decltype(&::PQconninfoFree) conninfoFree;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQgetCancel) getCancel;
    decltype(&::PQfreeCancel) freeCancel;
    decltype(&::PQcancel) cancel;
    decltype(&::PQencryptPasswordConn) encryptPasswordConn;
    decltype(&::PQerrorMessage) errorMessage;
};

// Null when libpq cannot be loaded (then no class connection can open either).
const Api* api();

} // namespace classroom::pq
