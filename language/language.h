#pragma once

// The language the program speaks. Russian is its own: every text is written
// in Russian in the code, and English comes from the Qt Linguist file
// translations/kvorinta_en.ts, compiled into the program. Texts shown to a
// person go through tr() / QCoreApplication::translate(); content kept in the
// content files (findings, reasons, groups) is looked up by current().

#include <QString>
#include <QStringView>

#include <optional>

namespace language {

enum class Language { Russian, English };

// What the texts are shown in now; Russian until apply() chose otherwise.
Language current();

// Installs the program's translation and Qt's own (qtbase_en / qtbase_ru) for
// `lang` in the running application, replacing the ones installed before;
// widgets receive QEvent::LanguageChange. Needs a QCoreApplication. False when
// a translation could not be loaded (the texts then stay Russian, and
// current() still says what was asked, so content follows it).
bool apply(Language lang);

// "ru" / "en", as kept in the settings and given to quiz-play --lang.
QString code(Language lang);
std::optional<Language> fromCode(QStringView code);

// The desktop's language: English for English, Russian for Russian and for
// any other language.
Language fromSystem();

} // namespace language
