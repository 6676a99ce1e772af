#pragma once

// A test's name as the program keeps and sends it: typed or pasted by a
// learner, it may hold anything, so it is cleaned where it is entered and
// again before it is sent (a journal may have been written before).

#include <QString>

namespace classroom {

// `name` without control or format characters (NUL, line breaks, the
// bidirectional marks) and cut to kTestNameLimit characters; `cut` says
// whether it was longer.
QString cleanName(const QString& name, bool* cut = nullptr);

} // namespace classroom
