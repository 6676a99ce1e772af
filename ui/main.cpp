/*
 * Starts the program: sets up the application's identity and language, then builds and shows the
 * main window and runs the event loop.
 */
#include "language/language.h"
#include "ui/f_main.h"
#include "ui/guard.h"
#include "ui/language_menu.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char** argv) {
    ui::GuardedApplication app(argc, argv);
    // Qt builds the application data folder from this name, so changing it would move the place
    // where the journal is looked for.
    QApplication::setApplicationName(QStringLiteral("kvorinta"));
    QApplication::setApplicationVersion(QStringLiteral(KVORINTA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("ru.kvorinta.Kvorinta"));
    // before the first window, so it is made in its language
    language::apply(ui::LanguageMenu::startLanguage());
    QApplication::setApplicationDisplayName(TfMain::title());
    // An exception that reaches this point is shown in a message box and ends the program with
    // exit code 1.
    try {
        TfMain fMain;
        fMain.show();
        fMain.offerWelcome();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString(), QString::fromUtf8(e.what()));
        return 1;
    }
}
