/*
 * Offers two languages as an exclusive pair in a submenu and keeps the choice in the settings
 * file. startLanguage() is static and reads that choice before a menu exists; from then on
 * choose() marks, stores and applies a new one. The texts are set in a function registered with
 * Texts.
 */
#include "ui/language_menu.h"

#include "ui/settings_file.h"
#include "ui/texts.h"
#include "ui/theme.h"

#include <QActionGroup>
#include <QMenu>
#include <QSettings>

namespace ui {

namespace {

const QString kKey = QStringLiteral("view/language");

} // namespace

LanguageMenu::LanguageMenu(QMenu* view) : QObject(view) {
    menu_ = view->addMenu(QString());
    menu_->setObjectName(QStringLiteral("menuLanguage"));
    // An action group is exclusive by default, so checking one language unchecks the other.
    auto* group = new QActionGroup(this);
    russian_ = menu_->addAction(QString());
    russian_->setObjectName(QStringLiteral("actionLanguage_ru"));
    english_ = menu_->addAction(QString());
    english_->setObjectName(QStringLiteral("actionLanguage_en"));
    for (QAction* a : {russian_, english_}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // Marks without emitting triggered(), so building the menu stores no choice.
    action(language::current())->setChecked(true);
    connect(russian_, &QAction::triggered, this, [this] { choose(language::Language::Russian); });
    connect(english_, &QAction::triggered, this, [this] { choose(language::Language::English); });
    (new Texts(view))->add([this] {
        menu_->setTitle(tr("Язык"));
        // each language by its own name, whichever is in use
        russian_->setText(tr("Русский"));
        english_->setText(tr("English"));
    });
}

language::Language LanguageMenu::startLanguage() {
    const QString kept =
        QSettings(Themes::settingsPath(), QSettings::IniFormat).value(kKey).toString();
    // A stored value that fromCode() does not recognise counts as no choice, and the desktop
    // decides.
    if (const auto lang = language::fromCode(kept))
        return *lang;
    return language::fromSystem();
}

QAction* LanguageMenu::action(language::Language lang) const {
    return lang == language::Language::English ? english_ : russian_;
}

void LanguageMenu::choose(language::Language lang) {
    // A click has set the mark already, but a direct call has not.
    action(lang)->setChecked(true);
    // chosen here, it holds even when the desktop's language changes later
    QSettings settings(Themes::settingsPath(), QSettings::IniFormat);
    settings.setValue(kKey, language::code(lang));
    syncPrivately(settings);
    // Picking the language already in use is still stored, which fixes it against the desktop's;
    // only the retranslation is spared.
    if (lang != language::current())
        language::apply(lang);
}

} // namespace ui
