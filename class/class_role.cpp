/*
 * A single query returns one row with the current role's name and both memberships, read into
 * ClassRole by column position.
 */
#include "class/class_role.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace classroom {

namespace {

// pg_has_role raises an error for a role that does not exist, so exec() fails on a server lacking
// either.
const char* const kRole = "SELECT current_user::text, pg_has_role('kvorinta_learner', 'MEMBER'), "
                          "pg_has_role('kvorinta_teacher', 'MEMBER')";

} // namespace

std::optional<ClassRole> classRole(const QSqlDatabase& db, QSqlError* error) {
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(kRole)) || !q.next()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    return ClassRole{q.value(0).toString(), q.value(1).toBool(), q.value(2).toBool()};
}

} // namespace classroom
