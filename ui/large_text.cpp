/*
 * Scales the window's texts through a callback when the menu item is switched, and keeps the
 * choice as a key that is present only while the large font is on.
 */
#include "ui/large_text.h"

#include "ui/texts.h"
#include "ui/theme.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>

#include <utility>

namespace {

const QString kKey = QStringLiteral("view/large_text");

} // namespace

LargeText::LargeText(QWidget* window, QMenu* view, std::function<void(double)> setTextScale)
    : QObject(window), setTextScale_(std::move(setTextScale)) {
    action_ = view->addAction(QString());
    (new ui::Texts(window))->add([this] { action_->setText(tr("Крупный шрифт")); });
    action_->setObjectName(QStringLiteral("actionLargeText"));
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    window->addAction(action_); // the shortcut works while the menu is closed
    connect(action_, &QAction::triggered, this, [this](bool on) { setOn(on); });
    // The kept choice is applied directly, not through setOn(), so a start writes nothing. A
    // missing key reads as false.
    if (QSettings(ui::Themes::settingsPath(), QSettings::IniFormat).value(kKey).toBool()) {
        action_->setChecked(true);
        setTextScale_(kFactor);
    }
}

bool LargeText::isOn() const {
    return action_->isChecked();
}

void LargeText::setOn(bool on) {
    action_->setChecked(on);
    setTextScale_(on ? kFactor : 1.0);
    keep(on);
}

void LargeText::keep(bool on) {
    const QString path = ui::Themes::settingsPath();
    {
        QSettings settings(path, QSettings::IniFormat);
        if (on)
            settings.setValue(kKey, true);
        else
            settings.remove(kKey);
        // After the sync allKeys() also shows what else the file holds; any other key there saves
        // it from removal. The inner block closes the settings object before the file is removed.
        settings.sync();
        if (!settings.allKeys().isEmpty())
            return;
    }
    QFile::remove(path); // nothing left to keep: no file
}
