/*
 * Splits the text into lines, then gives each line an id that equal lines share.
 */
#include "quiz/findings.h"

#include <unordered_map>

namespace quiz {

Findings Findings::parse(std::string_view text) {
    Findings f;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        f.lines_.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        f.lines_.emplace_back(text.substr(start));

    // The keys are views into f.lines_, so that vector must not change while the map is in use.
    std::unordered_map<std::string_view, int> seen;
    f.ids_.reserve(f.lines_.size());
    for (const std::string& line : f.lines_) {
        // Ids run from 0 without gaps: lines A, B, A get 0, 1, 0.
        auto [it, added] = seen.try_emplace(line, static_cast<int>(seen.size()));
        f.ids_.push_back(it->second);
    }
    return f;
}

} // namespace quiz
