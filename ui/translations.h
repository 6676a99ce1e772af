#pragma once

// Qt's own texts in Russian, as the program's are: the buttons of the
// standard boxes ("Да", "Отмена"), the file dialogs, the context menus.
// They come from Debian's qt6-translations-l10n, where Qt keeps them.

class QCoreApplication;

namespace ui {

// Installs Qt's Russian translations in `app`; false when none were found.
bool installQtTranslations(QCoreApplication& app);

} // namespace ui
