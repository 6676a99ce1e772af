/*
 * Runs each text function when it is added and again, in the same order, at a language change,
 * then emits `retranslated`.
 */
#include "ui/texts.h"

#include <QEvent>
#include <QWidget>

namespace ui {

Texts::Texts(QWidget* owner) : QObject(owner) {}

void Texts::add(std::function<void()> set) {
    set();
    sets_.push_back(std::move(set));
}

void Texts::retranslate() {
    for (const auto& set : sets_)
        set();
    emit retranslated();
}

bool Texts::event(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::event(event);
}

} // namespace ui
