#pragma once

// The sentences the learner reads about their class: the one place where a
// classroom::SyncError becomes Russian, for the window and quiz-play alike.
// The server's own words stay in SyncState::detail, for a log.

#include "class/sync_state.h"

#include <QDir>
#include <QString>

namespace words {

// What went wrong with sending, as a sentence; empty for SyncError::None.
inline QString classError(classroom::SyncError error) {
    using classroom::SyncError;
    switch (error) {
    case SyncError::None:
        return {};
    case SyncError::WrongPassword:
        return QStringLiteral("Сервер класса не принял пароль. Введите верный пароль в "
                              "«Дневник → Класс…».");
    case SyncError::UnknownUser:
        return QStringLiteral("На сервере класса нет такого ученика. Проверьте имя пользователя в "
                              "«Дневник → Класс…».");
    case SyncError::CertificateRefused:
        return QStringLiteral("Сервер класса не прошёл проверку подлинности. Его сертификат не "
                              "подтверждён центром сертификации, или шифрованное соединение "
                              "невозможно.");
    case SyncError::SchemaOlder:
        return QStringLiteral("Класс на сервере не подготовлен для этой версии программы. "
                              "Учителю нужно обновить его командой kvorinta-class init.");
    case SyncError::SchemaNewer:
        return QStringLiteral("Класс на сервере рассчитан на более новую версию программы. "
                              "Обновите программу, чтобы отправлять ответы.");
    case SyncError::LoginRevoked:
        return QStringLiteral("Вход в класс для этого ученика закрыт учителем.");
    case SyncError::NotALearner:
        return QStringLiteral("Это имя пользователя не принадлежит ученику класса. Ответы с него "
                              "не отправляются.");
    case SyncError::Unreachable:
        return QStringLiteral("Сервер класса недоступен. Ответы хранятся на этом компьютере и "
                              "будут отправлены, когда связь появится.");
    case SyncError::Other:
        break;
    }
    return QStringLiteral("Ответы не удалось отправить на сервер класса. Они хранятся на этом "
                          "компьютере, попытки продолжаются.");
}

// The error's first sentence, for the menu's one line.
inline QString classErrorLine(classroom::SyncError error) {
    const QString text = classError(error);
    const qsizetype end = text.indexOf(QLatin1String(". "));
    return end < 0 ? text : text.left(end + 1);
}

// A wait for the server that ran out before it answered.
inline QString classNoAnswer() {
    return QStringLiteral("Сервер класса не ответил вовремя. Ответы хранятся на этом компьютере и "
                          "будут отправлены позже.");
}

// The menu's line: how much has gone and how much waits.
inline QString classCounts(const classroom::SyncState& state) {
    return QStringLiteral("Отправлено: %1 · ждут: %2").arg(state.sent()).arg(state.pending());
}

// The class is set up, but the journal is no longer kept on this computer.
inline QString classPaused() {
    return QStringLiteral("Ответы в класс не отправляются: дневник не ведётся на этом компьютере.");
}

// Asked once per start when the server wants a password that was not remembered.
inline QString classPasswordPrompt(const QString& database, const QString& user) {
    return QStringLiteral("Пароль ученика %1 для класса %2:").arg(user, database);
}

inline QString classPasswordNotStored(const QString& file) {
    return QStringLiteral("Пароль не удалось запомнить: файл %1 не записан. Программа спросит "
                          "пароль при следующем запуске.")
        .arg(QDir::toNativeSeparators(file));
}

// Asked before leaving a class while answers still wait to be sent.
inline QString classLeaveQuestion(int pending) {
    return QStringLiteral("Покинуть класс? Неотправленные ответы (%1) останутся только в "
                          "дневнике на этом компьютере.")
        .arg(pending);
}

} // namespace words
