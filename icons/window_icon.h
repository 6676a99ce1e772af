#pragma once

#include <QIcon>

namespace icons {

// The program's icon for its windows, at the small sizes embedded in it.
QIcon windowIcon();

} // namespace icons
