#pragma once

#include <cstdint>
#include <string>

namespace quiz {

// Handle of a control the window created for an option row. The engine only
// stores it; the window that made it knows what it points to.
using ControlRef = void*;

// One option row: its radio button, its text box, and the finding it shows.
// FindingNo is -1 while the row shows no finding.
struct TCtrlInfo {
    ControlRef Radio = nullptr;
    ControlRef Memo = nullptr;
    std::int32_t FindingNo = -1;
    std::string FindingText;
};

} // namespace quiz
