/*
 * Runs the save dialog and remembers its folder in a variable shared by all calls. saveFile asks
 * through askSaveFile the first time and straight through ask() on a retry; each accepted dialog
 * updates the folder the next one starts in.
 */
#include "ui/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace ui {

namespace {

// Kept for the run only, so that saving writes nothing but the file saved.
QString& lastFolder() {
    // Empty until a dialog is first accepted; returned by reference, so that ask() can assign to
    // it.
    static QString folder;
    return folder;
}

QString ask(QWidget* parent, const QString& title, const QString& path, const QString& suffix,
            const QString& filter) {
    QFileDialog dialog(parent, title, path, filter);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    // Remembered on acceptance, before any write is tried, so a failed write still moves the
    // folder.
    lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace

QString lastSaveFolder() {
    const QString& folder = lastFolder();
    // A folder deleted or unmounted since gives way to the home folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                    const QString& suffix, const QString& filter) {
    // Only the name of `suggested` counts: "/a/b/x.csv" is offered as x.csv in the last folder.
    return ask(parent, title, QDir(lastSaveFolder()).filePath(QFileInfo(suggested).fileName()),
               suffix, filter);
}

bool saveFile(QWidget* parent, const QString& title, const QString& suggested,
              const QString& suffix, const QString& filter,
              const std::function<bool(const QString& path)>& write) {
    QString path = askSaveFile(parent, title, suggested, suffix, filter);
    // An empty path is a cancel, at the first dialog or a later one.
    while (!path.isEmpty()) {
        if (write(path))
            return true;
        path = ask(parent, title, path, suffix, filter);
    }
    return false;
}

} // namespace ui
