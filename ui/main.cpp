#include "ui/f_main.h"
#include "ui/guard.h"
#include "ui/translations.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char** argv) {
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvorinta"));
    QApplication::setApplicationVersion(QStringLiteral(KVORINTA_VERSION));
    QApplication::setApplicationDisplayName(QString::fromUtf8(TfMain::kTitle));
    QApplication::setDesktopFileName(QStringLiteral("ru.kvorinta.Kvorinta"));
    ui::installQtTranslations(app);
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
