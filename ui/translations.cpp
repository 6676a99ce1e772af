/*
 * Turns on Russian by passing the request to language::apply().
 */
#include "ui/translations.h"

#include "language/language.h"

namespace ui {

bool installQtTranslations(QCoreApplication&) {
    return language::apply(language::Language::Russian);
}

} // namespace ui
