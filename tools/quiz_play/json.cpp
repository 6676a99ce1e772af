/*
 * Writes JSON text piece by piece: strings are quoted and escaped, numbers take a form JSON
 * accepts, and an object grows by one key and value at a time, in call order.
 */
#include "tools/quiz_play/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xD0 is negative and would pass the control
        // character test below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double v) {
    if (!std::isfinite(v))
        return "null"; // JSON has no word for them
    char buf[32];
    // a whole number always in whole digits: the shortest form of 200000 is 2e+05
    constexpr double kExact = 9007199254740992.0; // 2^53: every whole double below is exact
    // So 3.0 gives 3 and 2.5 stays 2.5; the bound also keeps the cast within long long.
    const auto [end, ec] = std::trunc(v) == v && std::abs(v) < kExact
                               ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v))
                               : std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("null");
}

// The value goes in unescaped, so it must already be finished JSON.
JsonObject& JsonObject::raw(std::string_view key, const std::string& json) {
    if (!body_.empty())
        body_ += ',';
    body_ += jsonString(key) + ':' + json;
    return *this;
}
