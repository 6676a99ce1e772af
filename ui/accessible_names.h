#pragma once

// Names for screen readers where a widget's own text gives none: a table
// has no caption of its own, so the tab that holds it names it.

class QTabWidget;

namespace ui {

// Names every table or list on each page of `tabs` that has no name yet
// after the page's tab ("Заключения").
void nameViewsByTabs(QTabWidget* tabs);

} // namespace ui
