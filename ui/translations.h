#pragma once

// Qt's own texts in Russian, as the program's are: the buttons of the
// standard boxes ("Да", "Отмена"), the file dialogs, the context menus.
// They come from Debian's qt6-translations-l10n, where Qt keeps them.
// The program itself chooses its language with language::apply().

class QCoreApplication;

namespace ui {

// Russian in `app`, Qt's texts included; false when Qt's were not found.
bool installQtTranslations(QCoreApplication& app);

} // namespace ui
