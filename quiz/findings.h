#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// The findings list: one Windows-1251 string per line of the findings text,
// numbered from 0. Texts are kept as raw bytes and compared byte for byte;
// converting them to Unicode is the display's business.
class Findings {
  public:
    Findings() = default;

    // Splits at CR LF, lone CR or lone LF; the empty rest after the last line
    // end makes no entry.
    static Findings parse(std::string_view text);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t k) const { return lines_[k]; }
    const std::vector<std::string>& lines() const { return lines_; }

    // Text identity: equal ids for byte-equal texts.
    int textId(std::size_t k) const { return ids_[k]; }

  private:
    std::vector<std::string> lines_;
    std::vector<int> ids_;
};

} // namespace quiz
