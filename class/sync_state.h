#pragma once

// What the sync engine reports to its front end: how much is sent and how
// much waits, and the last error as a kind; the front end chooses the words.

#include <QMetaType>
#include <QString>

namespace classroom {

enum class SyncError {
    None,
    WrongPassword,      // refused at the password, or none was given where one is needed
    UnknownUser,        // no such role (a server that checks passwords says WrongPassword instead)
    CertificateRefused, // TLS: the server's certificate is not trusted or not its name's
    TlsRefused,         // TLS was required, and the server speaks none
    MissingDatabase,    // the server has no database of that name
    HostUnknown,        // the server's name does not resolve
    SchemaOlder,        // the class on the server is older than this program, or not set up
    SchemaNewer,        // the class on the server needs a newer program
    LoginRevoked,       // the role may no longer log in (kvorinta-class remove)
    NotALearner, // the role is none of the class's learners (a teacher, say): nothing is sent
    Unreachable, // no server answers there, or it is starting up or shutting down
    TooManyConnections, // the server, or this login, holds all the connections it may
    DayLimit,           // the learner has sent as many rows today as the class takes in a day
    Refused,            // the server refused a row for what it holds (set aside, not retried)
    Other,              // anything else; the detail says what
};

// Errors that the same attempt cannot mend by itself: the engine stops
// retrying until it is given new settings or asked to try again.
inline bool needsTheLearner(SyncError e) {
    return e == SyncError::WrongPassword || e == SyncError::UnknownUser ||
           e == SyncError::CertificateRefused || e == SyncError::TlsRefused ||
           e == SyncError::MissingDatabase || e == SyncError::LoginRevoked ||
           e == SyncError::NotALearner;
}

struct SyncState {
    int sentAnswers = 0; // sent by this engine since it started
    int sentTests = 0;
    int pendingAnswers = 0; // in the journal and not yet confirmed by the server
    int pendingTests = 0;   // finished tests likewise
    int pendingFigures = 0; // checks of the figures under the chart; they follow the answers
    SyncError error = SyncError::None; // of the latest attempt; None once one succeeds
    QString detail;                    // the server's or the driver's own words, for a log
    bool teacher = false;              // the role last logged in is a member of kvorinta_teacher
    int setAside = 0; // rows the server refused for what they hold, set aside by this engine
    int counted = 0;  // the nudges the pending counts include (see ClassSync::pendingAtLeast)

    int sent() const { return sentAnswers + sentTests; }
    int pending() const { return pendingAnswers + pendingTests; }
    bool operator==(const SyncState&) const = default;
};

} // namespace classroom

Q_DECLARE_METATYPE(classroom::SyncState)
