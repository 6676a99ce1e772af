#include "class/login_check.h"

#include "class/c_messages.h"
#include "class/server_link.h"

namespace classroom {

LoginCheck checkLogin(const QString& conninfo, const QString& password, int connectSeconds) {
    // the errors are told apart by libpq's English words, whatever the program's language
    const CMessages english;
    LoginCheck check;
    {
        ServerLink link(conninfo, password);
        check.error = link.open(connectSeconds);
        check.teacher = link.teacher();
        check.learner = check.error == SyncError::None;
        check.detail = link.detail();
        check.login = link.login();
    }
    return check;
}

} // namespace classroom
