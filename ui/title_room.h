#pragma once

// Dialogs as wide as their titles. A window manager shows a dialog's title
// followed by " — " and the program's name, in a bold face, beside the title
// bar's icon and buttons; a dialog laid out for its contents alone is often
// narrower, and its title is cut. Once installed, every dialog and message
// box the program shows is widened to its whole title as it appears.

class QString;
class QWidget;

namespace ui {

// Installs the widening for the whole application; again, it does nothing.
void keepTitlesWhole();

// The title a window manager shows for `window`.
QString shownTitle(const QWidget* window);
// The least width, in the window's own pixels, that shows that title whole.
int titleRoom(const QWidget* window);

} // namespace ui
