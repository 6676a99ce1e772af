#include "language/language.h"
#include "ui/f_main.h"
#include "ui/first_paint.h"
#include "ui/guard.h"
#include "ui/language_menu.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char** argv) {
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvorinta"));
    QApplication::setApplicationVersion(QStringLiteral(KVORINTA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("ru.kvorinta.Kvorinta"));
    // before the first window, so it is made in its language
    language::apply(ui::LanguageMenu::startLanguage());
    QApplication::setApplicationDisplayName(TfMain::title());
    try {
        TfMain fMain;
        fMain.show();
        // `make bench` times this very start-up: up to the window's first
        // paint, then out (the welcome of a first start comes after it)
        if (qEnvironmentVariableIsSet("KVORINTA_QUIT_AFTER_FIRST_PAINT")) {
            ui::paintOnce(fMain);
            return 0;
        }
        fMain.offerWelcome();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString(), QString::fromUtf8(e.what()));
        return 1;
    }
}
