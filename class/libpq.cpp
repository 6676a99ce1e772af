/*
 * Resolves the libpq functions the program calls itself through dlopen and dlsym, and hands them
 * out as one static table. The outcome of the first api() call is kept, failure included, so a
 * library that could not be loaded is not tried again.
 */
#include "class/libpq.h"

#include <QLoggingCategory>

#include <dlfcn.h>

namespace classroom::pq {

namespace {

Q_LOGGING_CATEGORY(lcLibpq, "kvorinta.libpq")

// libpq's soname, unchanged since PostgreSQL 8.2
constexpr const char* kLibrary = "libpq.so.5";

template <class F> bool find(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    if (!to)
        qCWarning(lcLibpq) << "libpq has no" << name;
    return to != nullptr;
}

} // namespace

const Api* api() {
    static const Api* const loaded = []() -> const Api* {
        // never unloaded: the driver's connections and cancel objects use it
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            qCWarning(lcLibpq) << "libpq cannot be loaded:" << dlerror();
            return nullptr;
        }
        static Api a{};
        // Joined with & and not &&, so that after one missing function the rest are still looked
        // up and each gap gets its own warning.
        const bool all =
            find(library, "PQconninfoParse", a.conninfoParse) &
            find(library, "PQconninfoFree", a.conninfoFree) &
            find(library, "PQfreemem", a.freemem) & find(library, "PQgetCancel", a.getCancel) &
            find(library, "PQfreeCancel", a.freeCancel) & find(library, "PQcancel", a.cancel) &
            find(library, "PQencryptPasswordConn", a.encryptPasswordConn) &
            find(library, "PQerrorMessage", a.errorMessage);
        return all ? &a : nullptr;
    }();
    return loaded;
}

} // namespace classroom::pq
