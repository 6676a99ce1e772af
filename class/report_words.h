/*
 * Maps each ReportError to a sentence for the screen and words the note about a shortened list of
 * tests. The functions keep no state and are inline, so any number of sources can include the
 * header. The errors are the same ones that errorWords in class/report_json.cpp puts in English
 * for tools, so the two switches have to grow together.
 */
#pragma once

// The sentences a teacher reads when the class summary cannot be shown: the
// one place where a ReportError becomes Russian. The detail stays in the log.

#include "class/class_report.h"

#include <QCoreApplication>

namespace words {

// Looks at the error alone, never at the detail. The literals are also the keys by which
// translations are found: rewording one, even by a comma, leaves it untranslated until the
// translation is updated.
inline QString reportRefused(const classroom::ReportStatus& status) {
    switch (status.error) {
    case classroom::ReportError::None:
        break;
    case classroom::ReportError::NotTeacher:
        return QCoreApplication::translate(
            "ReportWords", "Сводка класса открыта только учителям, а эта роль — не учитель.");
    // The pieces are joined into one literal, so a space at the end of a piece is part of the
    // sentence.
    case classroom::ReportError::SchemaOlder:
        return QCoreApplication::translate(
            "ReportWords", "Класс на сервере создан прежней версией программы. Чтобы открыть "
                           "сводку, владелец базы обновляет его командой «kvorinta-class "
                           "init»; ответы при этом сохраняются.");
    case classroom::ReportError::NotAClass:
        return QCoreApplication::translate("ReportWords", "В этой базе данных нет класса.");
    case classroom::ReportError::WrongPassword:
        return QCoreApplication::translate("ReportWords", "Сервер не принял пароль.");
    case classroom::ReportError::UnknownUser:
        return QCoreApplication::translate("ReportWords",
                                           "На сервере нет пользователя с таким именем.");
    case classroom::ReportError::CertificateRefused:
        return QCoreApplication::translate("ReportWords", "Сертификат сервера не прошел проверку.");
    case classroom::ReportError::LoginRevoked:
        return QCoreApplication::translate("ReportWords", "Вход для этой роли закрыт.");
    case classroom::ReportError::Unreachable:
        return QCoreApplication::translate(
            "ReportWords", "Сервер класса недоступен. Проверьте сеть и попробуйте еще раз.");
    case classroom::ReportError::TooManyConnections:
        return QCoreApplication::translate(
            "ReportWords", "Сервер класса сейчас не принимает новых подключений: их открыто "
                           "столько, сколько он допускает. Попробуйте еще раз через минуту.");
    // The JSON line adds the server's detail for this error; here the reader gets the general
    // sentence only.
    case classroom::ReportError::Other:
        return QCoreApplication::translate("ReportWords",
                                           "Сводку класса не удалось получить с сервера.");
    }
    // Reached for None, and for a value with no case above: an empty text, not a sentence.
    return {};
}

// The "Зачеты" tab shows the latest `shown` tests of more.
inline QString reportTestsCut(int shown) {
    // The number is put in after the lookup, so one translation serves every count. The words are
    // a fragment without capital or full stop, fit to stand within a longer line.
    return QCoreApplication::translate("ReportWords", "в «Зачетах» последние %1").arg(shown);
}

} // namespace words
