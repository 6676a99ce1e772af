#pragma once

// "Вид → Язык": Russian or English. By default the program speaks the
// desktop's language (English for English, Russian for any other); a choice
// made here overrides it, is kept in the settings file beside the look for
// the next start and applies at once: every window retranslates itself on
// QEvent::LanguageChange. Nothing is written until a language is chosen here.

#include "language/language.h"

#include <QObject>

class QAction;
class QMenu;

namespace ui {

class LanguageMenu : public QObject {
    Q_OBJECT
  public:
    // Adds the submenu to `view`, the language in use checked.
    explicit LanguageMenu(QMenu* view);

    // The language to start in: the one kept in the settings file, else
    // the desktop's.
    static language::Language startLanguage();

    QMenu* menu() const { return menu_; }
    QAction* action(language::Language lang) const;
    // Applies `lang` to the whole program and keeps the choice.
    void choose(language::Language lang);

  private:
    QMenu* menu_;
    QAction* russian_;
    QAction* english_;
};

} // namespace ui
