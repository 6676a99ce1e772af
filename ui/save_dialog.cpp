#include "ui/save_dialog.h"

#include <QFileDialog>

namespace ui {

QString askSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                    const QString& suffix, const QString& filter) {
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace ui
