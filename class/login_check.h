#pragma once

// One login to a class, made and closed at once, to learn before joining
// whether the settings reach it and as whom: the dialog joins only after
// one succeeds. Blocking (at most the connection's time-out): run it off
// the window's thread.

#include "class/sync_state.h"

#include <QString>

namespace classroom {

struct LoginCheck {
    SyncError error = SyncError::Other; // None, or NotALearner for a teacher's login
    bool learner = false;               // the login sends answers
    bool teacher = false;               // the login reads the class's summary
    QString detail;                     // the driver's or the server's words, for a log
    QString login;                      // the role logged in, once the class said it

    // The login reached the class as a learner or a teacher.
    bool ok() const { return learner || teacher; }
};

// Logs in with `conninfo` and `password` (empty: libpq finds one), checks
// the class's version and the login's role, and closes. libpq's words are
// read in the C locale on the calling thread for the time of the call.
LoginCheck checkLogin(const QString& conninfo, const QString& password, int connectSeconds = 5);

} // namespace classroom
