#pragma once

class QMainWindow;

// The menu "Справка": "Как читать карту" (F1), an illustrated guide to the
// chart in Russian, and "О программе". Added at the right end of the
// window's menu bar.
void addHelpMenu(QMainWindow* window);
