#pragma once

// The sentences the learner reads about their class: the one place where a
// classroom::SyncError becomes Russian, for the window and quiz-play alike.
// The server's own words stay in SyncState::detail, for a log.

#include "class/sync_state.h"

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
        return QStringLiteral("Сервер класса не принял пароль. Введите верный пароль в "
                              "«Дневник → Класс…».");
    case SyncError::UnknownUser:
        return QStringLiteral("На сервере класса нет такого ученика. Проверьте имя пользователя в "
                              "«Дневник → Класс…».");
    case SyncError::CertificateRefused:
        return QStringLiteral("Сервер класса не прошел проверку подлинности. Его сертификат не "
                              "подтвержден центром сертификации, или шифрованное соединение "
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
    case SyncError::TooManyConnections:
        return QStringLiteral("Сервер класса сейчас не принимает новых подключений: их открыто "
                              "столько, сколько он допускает для класса или для этого ученика. "
                              "Ответы хранятся на этом компьютере, попытки продолжаются.");
    case SyncError::DayLimit:
        return QStringLiteral("Сервер класса принял сегодня от этого ученика столько записей, "
                              "сколько класс принимает за день. Остальные хранятся на этом "
                              "компьютере и будут отправлены завтра.");
    case SyncError::Refused:
        return QStringLiteral("Сервер класса отказался принять некоторые записи дневника. Они "
                              "отложены и больше не отправляются; остальные отправляются.");
    case SyncError::Other:
        break;
    }
    return QStringLiteral("Ответы не удалось отправить на сервер класса. Они хранятся на этом "
                          "компьютере, попытки продолжаются.");
}

// A sentence's first part, for the menu's one line.
inline QString firstSentence(const QString& text) {
    const qsizetype end = text.indexOf(QLatin1String(". "));
    return end < 0 ? text : text.left(end + 1);
}

// Rows the server refused for what they hold, set aside, said once.
inline QString classSetAside(int rows) {
    return QStringLiteral("Сервер класса отказался принять записей дневника: %1. Они отложены и "
                          "больше не отправляются; остальные отправляются.")
        .arg(rows);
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
    return QStringLiteral("Ответы в класс не отправляются: дневник не ведется на этом компьютере.");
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

// Asked before joining under `user` with a journal that `others` have sent from.
inline QString classOtherLogin(const QStringList& others, const QString& user) {
    return QStringLiteral("Ответы этого дневника уже отправлялись в класс под именем %1. Они "
                          "останутся за этим именем и заново не отправятся. Отправлять новые "
                          "ответы под именем %2?")
        .arg(others.join(QStringLiteral(", ")), user);
}

// Asked before leaving a class while answers still wait to be sent.
inline QString classLeaveQuestion(int pending) {
    return QStringLiteral("Покинуть класс? Неотправленные ответы (%1) останутся только в "
                          "дневнике на этом компьютере.")
        .arg(pending);
}

} // namespace words
