#pragma once

// What the role logged in is in a class: one of its learners, who send their
// answers, or one of its teachers, who read everyone's (or both, as a
// superuser is). Asked of the server on a connection the caller holds open:
// the sync engine's, or a teacher's report's own.

#include <QString>

#include <optional>

class QSqlDatabase;
class QSqlError;

namespace classroom {

struct ClassRole {
    QString name;         // the role logged in
    bool learner = false; // a member of kvorinta_learner
    bool teacher = false; // a member of kvorinta_teacher
};

// nullopt when the server could not say (a lost connection, no class's
// roles on that server); `error`, when given, then holds why.
std::optional<ClassRole> classRole(const QSqlDatabase& db, QSqlError* error = nullptr);

} // namespace classroom
