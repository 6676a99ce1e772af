#pragma once

#include <QString>

namespace chart {

// The family name of the sheet's typeface (DejaVu Sans, regular and bold,
// registered under a family name of its own so that it never stands in for
// the system's DejaVu Sans), loaded from the library's own resources on
// first use. Needs a QGuiApplication. Throws std::runtime_error when the
// font cannot be loaded.
QString sheetFontFamily();

} // namespace chart
