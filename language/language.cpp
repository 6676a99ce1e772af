#include "language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace language {
namespace {

Language g_current = Language::Russian;
// Owned by the application; replaced at every apply()
QTranslator* g_program = nullptr;
QTranslator* g_qt = nullptr;

// The reference lets the caller's pointer be nulled, so a second drop() returns at once.
void drop(QTranslator*& translator) {
    if (translator == nullptr)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

} // namespace

Language current() {
    return g_current;
}

bool apply(Language lang) {
    g_current = lang;
    drop(g_program);
    drop(g_qt);
    auto* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    bool loaded = true;
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    g_qt = new QTranslator(app);
    // qtbase alone: the program's Qt modules (Widgets, Sql, Svg, Charts) take
    // their words from it, and "qt_ru" would load Qt Multimedia's file too
    const bool qtLoaded = g_qt->load(lang == Language::English ? QStringLiteral("qtbase_en")
                                                               : QStringLiteral("qtbase_ru"),
                                     qtDir);
    if (qtLoaded) {
        QCoreApplication::installTranslator(g_qt);
    } else {
        drop(g_qt);
        loaded = false;
    }
    if (lang == Language::English) {
        g_program = new QTranslator(app);
        if (g_program->load(QStringLiteral(":/i18n/kvorinta_en.qm"))) {
            QCoreApplication::installTranslator(g_program);
        } else {
            drop(g_program);
            loaded = false;
        }
    }
    return loaded;
}

QString code(Language lang) {
    return lang == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

// Matches exactly: "RU" or an empty text gives nullopt.
std::optional<Language> fromCode(QStringView code) {
    if (code == u"ru")
        return Language::Russian;
    if (code == u"en")
        return Language::English;
    return std::nullopt;
}

Language fromSystem() {
    // The first of the desktop's languages that is English or Russian wins
    for (const QString& name : QLocale::system().uiLanguages()) {
        // Reduces a name such as en-US to its language: a list of de-DE, en-US, ru-RU gives
        // English.
        const QLocale locale(name);
        if (locale.language() == QLocale::English)
            return Language::English;
        if (locale.language() == QLocale::Russian)
            return Language::Russian;
    }
    return Language::Russian;
}

} // namespace language
