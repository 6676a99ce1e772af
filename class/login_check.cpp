#include "class/login_check.h"

#include "class/server_link.h"

#include <locale.h>

namespace classroom {

LoginCheck checkLogin(const QString& conninfo, const QString& password, int connectSeconds) {
    // the errors are told apart by libpq's English words, whatever the program's language
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t before = c ? uselocale(c) : LC_GLOBAL_LOCALE;
    LoginCheck check;
    {
        ServerLink link(conninfo, password);
        check.error = link.open(connectSeconds);
        check.teacher = link.teacher();
        check.learner = check.error == SyncError::None;
        check.detail = link.detail();
        check.login = link.login();
    }
    if (c) {
        uselocale(before);
        freelocale(c);
    }
    return check;
}

} // namespace classroom
