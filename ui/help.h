#pragma once

#include <QImage>
#include <QPoint>

#include <vector>

class QMainWindow;

// The menu "Справка": "Как читать карту" (F1), an illustrated guide to the
// chart in Russian, and "О программе". Added at the right end of the
// window's menu bar.
void addHelpMenu(QMainWindow* window);

namespace help {

// A label of the guide's picture of a chart: its text in the margin right of
// the sheet, level with `y`, and a line from there to `target` on the sheet.
struct Pointer {
    const char* text; // UTF-8, the Russian source of its translation
    int y;
    QPoint target;
};
const std::vector<Pointer>& sheetPointers();

// Chart 93 with the pointers: blocks, rows, scale lines, corridor and caption
// fields explained in the margin.
QImage labelledSheet();

} // namespace help
