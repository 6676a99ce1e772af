#pragma once

// The sentences a teacher reads when the class summary cannot be shown: the
// one place where a ReportError becomes Russian. The detail stays in the log.

#include "class/class_report.h"

namespace words {

inline QString reportRefused(const classroom::ReportStatus& status) {
    switch (status.error) {
    case classroom::ReportError::None:
        break;
    case classroom::ReportError::NotTeacher:
        return QStringLiteral("Сводка класса открыта только учителям, а эта роль — не учитель.");
    case classroom::ReportError::SchemaOlder:
        return QStringLiteral("Класс на сервере создан прежней версией программы. Чтобы открыть "
                              "сводку, владелец базы обновляет его командой «kvorinta-class "
                              "init»; ответы при этом сохраняются.");
    case classroom::ReportError::NotAClass:
        return QStringLiteral("В этой базе данных нет класса.");
    case classroom::ReportError::WrongPassword:
        return QStringLiteral("Сервер не принял пароль.");
    case classroom::ReportError::UnknownUser:
        return QStringLiteral("На сервере нет пользователя с таким именем.");
    case classroom::ReportError::CertificateRefused:
        return QStringLiteral("Сертификат сервера не прошел проверку.");
    case classroom::ReportError::LoginRevoked:
        return QStringLiteral("Вход для этой роли закрыт.");
    case classroom::ReportError::Unreachable:
        return QStringLiteral("Сервер класса недоступен. Проверьте сеть и попробуйте еще раз.");
    case classroom::ReportError::TooManyConnections:
        return QStringLiteral("Сервер класса сейчас не принимает новых подключений: их открыто "
                              "столько, сколько он допускает. Попробуйте еще раз через минуту.");
    case classroom::ReportError::Other:
        return QStringLiteral("Сводку класса не удалось получить с сервера.");
    }
    return {};
}

} // namespace words
