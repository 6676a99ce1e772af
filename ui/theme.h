#pragma once

// "Вид → Оформление": the program's look. "Как в системе" (the default)
// leaves the style and palette the desktop gives; "Светлое" and "Темное" are
// Fusion with a light and a dark palette; "Высокий контраст" is Fusion with
// white text on black and yellow for the focus and the selection, so text
// and marks keep 7:1. A choice other than the system's is
// kept in a settings file, so the next start opens in it; choosing the
// system's look again removes it, and by default nothing is written.
//
// The colours the window draws itself (the option marks, their focus frame,
// the key digits) are picked against the palette in use by the contrast
// helpers below, so they stay legible in every look.

#include <QColor>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QPalette;
class QStyle;
class QWidget;

namespace ui {

enum class Theme { System, Light, Dark, Contrast };
inline constexpr int kThemes = 4;

// The contrast ratio of two colours, 1 to 21, as accessibility guidelines define it.
double contrastRatio(const QColor& a, const QColor& b);
// `wanted` when it keeps `ratio` against `background`; else the nearest
// colour on the way from it to `ink` that does, `ink` at the latest.
QColor legible(const QColor& wanted, const QColor& background, double ratio, const QColor& ink);
// Notes the system's look, and when it is Fusion, puts in its place the
// same with the few pictures Qt would read slowly read here (below): before
// the window's first widget, whose style it is then.
void prepareLook();
// The style of the program's own looks: Fusion, with check marks in the
// menus that stand out 3:1 on any of their palettes. The caller owns it.
QStyle* ownStyle();
// The palette of "Темное".
QPalette darkPalette();
// The palette of "Высокий контраст".
QPalette contrastPalette();
// Whether the program wears "Высокий контраст" now: marks drawn on the
// sheet's white take their darker inks then.
bool highContrast();

class Themes : public QObject {
    Q_OBJECT
  public:
    // Adds "Вид → Оформление" to `bar` and applies the look kept in the settings.
    Themes(QWidget* window, QMenuBar* bar);

    Theme theme() const { return theme_; }
    // Applies `theme` to the whole program and keeps the choice.
    void setTheme(Theme theme);

    QMenu* menu() const { return menu_; }
    QAction* action(Theme theme) const;
    // The settings file, in the platform's configuration folder.
    static QString settingsPath();

  private:
    void keep(Theme theme);

    QMenu* menu_;
    QAction* actions_[kThemes] = {};
    Theme theme_ = Theme::System;
};

} // namespace ui
