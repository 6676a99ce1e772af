#pragma once

// The sentences the learner reads about their class: the one place where a
// classroom::SyncError becomes Russian, for the window and quiz-play alike.
// The server's own words stay in SyncState::detail, for a log. Every text
// is translated when it is asked for, in the language shown then.

#include "class/sync_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

namespace words {

// What went wrong with sending, as a sentence; empty for SyncError::None.
inline QString classError(classroom::SyncError error) {
    using classroom::SyncError;
    switch (error) {
    case SyncError::None:
        return {};
    case SyncError::WrongPassword:
        return QCoreApplication::translate(
            "ClassWords", "Сервер класса не принял пароль. Введите верный пароль в "
                          "«Дневник → Класс…».");
    case SyncError::UnknownUser:
        return QCoreApplication::translate(
            "ClassWords", "На сервере класса нет такого ученика. Проверьте имя пользователя в "
                          "«Дневник → Класс…».");
    case SyncError::CertificateRefused:
        return QCoreApplication::translate(
            "ClassWords", "Сервер класса не прошел проверку подлинности. Его сертификат не "
                          "подтвержден центром сертификации, или шифрованное соединение "
                          "невозможно.");
    case SyncError::TlsRefused:
        return QCoreApplication::translate("ClassWords",
                                           "Сервер класса не поддерживает шифрованное соединение, "
                                           "а в «Дневник → Класс…» оно требуется.");
    case SyncError::MissingDatabase:
        return QCoreApplication::translate("ClassWords",
                                           "На сервере класса нет такой базы данных. Проверьте ее "
                                           "имя в «Дневник → Класс…».");
    case SyncError::HostUnknown:
        return QCoreApplication::translate("ClassWords",
                                           "Имя сервера класса не найдено в сети. Ответы хранятся "
                                           "на этом компьютере, попытки продолжаются.");
    case SyncError::SchemaOlder:
        return QCoreApplication::translate(
            "ClassWords", "Класс на сервере не подготовлен для этой версии программы. "
                          "Учителю нужно обновить его командой kvorinta-class init.");
    case SyncError::SchemaNewer:
        return QCoreApplication::translate(
            "ClassWords", "Класс на сервере рассчитан на более новую версию программы. "
                          "Обновите программу, чтобы отправлять ответы.");
    case SyncError::LoginRevoked:
        return QCoreApplication::translate("ClassWords",
                                           "Вход в класс для этого ученика закрыт учителем.");
    case SyncError::NotALearner:
        return QCoreApplication::translate(
            "ClassWords", "Это имя пользователя не принадлежит ученику класса. Ответы с него "
                          "не отправляются.");
    case SyncError::Unreachable:
        return QCoreApplication::translate(
            "ClassWords", "Сервер класса недоступен. Ответы хранятся на этом компьютере и "
                          "будут отправлены, когда связь появится.");
    case SyncError::TooManyConnections:
        return QCoreApplication::translate(
            "ClassWords", "Сервер класса сейчас не принимает новых подключений: их открыто "
                          "столько, сколько он допускает для класса или для этого ученика. "
                          "Ответы хранятся на этом компьютере, попытки продолжаются.");
    case SyncError::DayLimit:
        return QCoreApplication::translate(
            "ClassWords", "Сервер класса принял сегодня от этого ученика столько записей, "
                          "сколько класс принимает за день. Остальные хранятся на этом "
                          "компьютере и будут отправлены завтра.");
    case SyncError::Refused:
        return QCoreApplication::translate(
            "ClassWords", "Сервер класса отказался принять некоторые записи дневника. Они "
                          "отложены и больше не отправляются; остальные отправляются.");
    case SyncError::Other:
        break;
    }
    return QCoreApplication::translate(
        "ClassWords", "Ответы не удалось отправить на сервер класса. Они хранятся на этом "
                      "компьютере, попытки продолжаются.");
}

// A sentence's first part, for the menu's one line.
inline QString firstSentence(const QString& text) {
    const qsizetype end = text.indexOf(QLatin1String(". "));
    return end < 0 ? text : text.left(end + 1);
}

// Rows the server refused for what they hold, set aside, said once.
inline QString classSetAside(int rows) {
    return QCoreApplication::translate(
               "ClassWords", "Сервер класса отказался принять записей дневника: %1. Они отложены и "
                             "больше не отправляются; остальные отправляются.")
        .arg(rows);
}

// A wait for the server that ran out before it answered.
inline QString classNoAnswer() {
    return QCoreApplication::translate(
        "ClassWords", "Сервер класса не ответил вовремя. Ответы хранятся на этом компьютере и "
                      "будут отправлены позже.");
}

// The menu's line: how much has gone and how much waits.
inline QString classCounts(const classroom::SyncState& state) {
    return QCoreApplication::translate("ClassWords", "Отправлено: %1 · ждут: %2")
        .arg(state.sent())
        .arg(state.pending());
}

// The class is set up, but the journal is no longer kept on this computer.
inline QString classPaused() {
    return QCoreApplication::translate(
        "ClassWords", "Ответы в класс не отправляются: дневник не ведется на этом компьютере.");
}

// Asked once per start when the server wants a password that was not remembered.
inline QString classPasswordPrompt(const QString& database, const QString& user) {
    return QCoreApplication::translate("ClassWords", "Пароль ученика %1 для класса %2:")
        .arg(user, database);
}

inline QString classPasswordNotStored(const QString& file) {
    return QCoreApplication::translate(
               "ClassWords", "Пароль не удалось запомнить: файл %1 не записан. Программа спросит "
                             "пароль при следующем запуске.")
        .arg(QDir::toNativeSeparators(file));
}

// Asked before joining under `user` with a journal that `others` have sent from.
inline QString classOtherLogin(const QStringList& others, const QString& user) {
    return QCoreApplication::translate(
               "ClassWords", "Ответы этого дневника уже отправлялись в класс под именем %1. Они "
                             "останутся за этим именем и заново не отправятся. Отправлять новые "
                             "ответы под именем %2?")
        .arg(others.join(QStringLiteral(", ")), user);
}

// Asked before leaving a class while answers still wait to be sent.
inline QString classLeaveQuestion(int pending) {
    return QCoreApplication::translate(
               "ClassWords", "Покинуть класс? Неотправленные ответы (%1) останутся только в "
                             "дневнике на этом компьютере.")
        .arg(pending);
}

// The start-up's password question was cancelled: nothing went to the server.
inline QString classPasswordCancelled() {
    return QCoreApplication::translate("ClassWords",
                                       "Пароль не введен, и на сервер класса ничего не "
                                       "отправлялось. Ответы хранятся на этом компьютере; введите "
                                       "пароль в «Дневник → Класс…».");
}

// Why "Подключиться" did not join, said in the dialog beside the field to
// fix; `host` as the learner typed it (empty: this computer).
inline QString classLoginProblem(classroom::SyncError error, const QString& host,
                                 const QString& database, const QString& user) {
    using classroom::SyncError;
    const QString server =
        host.isEmpty() ? QCoreApplication::translate("ClassWords", "этого компьютера") : host;
    switch (error) {
    case SyncError::WrongPassword:
        // a server that checks passwords does not say whether the user exists
        return QCoreApplication::translate("ClassWords",
                                           "Сервер не принял пароль пользователя %1. Проверьте "
                                           "пароль; если он верен, проверьте имя пользователя: "
                                           "сервер не говорит, есть ли такой.")
            .arg(user);
    case SyncError::UnknownUser:
        return QCoreApplication::translate("ClassWords",
                                           "На сервере нет пользователя %1. Проверьте имя "
                                           "пользователя.")
            .arg(user);
    case SyncError::MissingDatabase:
        return QCoreApplication::translate("ClassWords",
                                           "На сервере нет базы данных %1. Проверьте имя базы "
                                           "данных.")
            .arg(database);
    case SyncError::HostUnknown:
        return QCoreApplication::translate("ClassWords",
                                           "Сервер %1 не найден: такого имени в сети нет. "
                                           "Проверьте имя сервера.")
            .arg(server);
    case SyncError::Unreachable:
        return QCoreApplication::translate("ClassWords",
                                           "Сервер %1 не отвечает. Проверьте имя сервера и порт; "
                                           "возможно, сервер выключен или сеть недоступна.")
            .arg(server);
    case SyncError::TlsRefused:
        return QCoreApplication::translate("ClassWords",
                                           "Сервер %1 не поддерживает шифрованное соединение. "
                                           "Выберите шифрование «если сервер умеет» или попросите "
                                           "учителя включить его на сервере.")
            .arg(server);
    case SyncError::CertificateRefused:
        return QCoreApplication::translate("ClassWords",
                                           "Сертификат сервера %1 не подтвержден. Проверьте файл "
                                           "сертификата центра и имя сервера.")
            .arg(server);
    case SyncError::LoginRevoked:
        return QCoreApplication::translate("ClassWords",
                                           "Вход для пользователя %1 закрыт учителем.")
            .arg(user);
    case SyncError::NotALearner:
        return QCoreApplication::translate("ClassWords",
                                           "Пользователь %1 не ученик и не учитель этого класса. "
                                           "Проверьте имя пользователя.")
            .arg(user);
    default:
        return classError(error);
    }
}

// Asked on joining when the journal already holds answers or tests that
// have not gone to this class; the buttons send them too, or only new ones.
inline QString classSendEarlier(int waiting) {
    return QCoreApplication::translate("ClassWords", "Отправить и прежние ответы (%1)?")
        .arg(waiting);
}
inline QString classSendEarlierDetail() {
    return QCoreApplication::translate("ClassWords",
                                       "В дневнике уже есть ответы, которые в этот класс не "
                                       "отправлялись. Учитель увидит их, если отправить и их.");
}
inline QString classSendAll() {
    return QCoreApplication::translate("ClassWords", "Отправить все");
}
inline QString classSendNewOnly() {
    return QCoreApplication::translate("ClassWords", "Только новые");
}

// The role of the login the class was reached with, as the dialog says it.
inline QString classRoleLine(bool teacher) {
    return teacher ? QCoreApplication::translate("ClassWords",
                                                 "Вход учителя: доступна «Дневник → Сводка "
                                                 "класса», ответы с этого входа не отправляются.")
                   : QCoreApplication::translate("ClassWords",
                                                 "Вход ученика: ответы отправляются учителю.");
}

// The menu's line for a teacher's login, which sends nothing.
inline QString classTeacherConnected() {
    return QCoreApplication::translate("ClassWords", "Вход учителя: сводка класса доступна");
}

} // namespace words
