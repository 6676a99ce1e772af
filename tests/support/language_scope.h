#pragma once

// A test speaks a language for a scope: `lang` from here, Russian again at
// the end, as every test starts. Needs the Q*Application.

#include "language/language.h"

class LanguageScope {
  public:
    explicit LanguageScope(language::Language lang) { language::apply(lang); }
    ~LanguageScope() { language::apply(language::Language::Russian); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};
