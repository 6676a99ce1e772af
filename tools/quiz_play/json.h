#pragma once

// JSON lines for the driver, with keys in the order they are added (readers
// of the lines see the keys as documented).

#include <string>
#include <string_view>

// A JSON string literal of UTF-8 text.
std::string jsonString(std::string_view utf8);

// A number as JSON: a whole number in whole digits, any other the shortest
// form that reads back as the same double; null for an infinity or NaN.
std::string jsonNumber(double v);

// Appends one JSON item to a comma-separated list.
inline void appendItem(std::string& list, const std::string& item) {
    if (!list.empty())
        list += ',';
    list += item;
}

// An object built key by key: {"a":1,"b":"x"}.
class JsonObject {
  public:
    JsonObject& raw(std::string_view key, const std::string& json); // a value already in JSON
    JsonObject& str(std::string_view key, std::string_view utf8) {
        return raw(key, jsonString(utf8));
    }
    JsonObject& num(std::string_view key, double v) { return raw(key, jsonNumber(v)); }
    JsonObject& boolean(std::string_view key, bool v) { return raw(key, v ? "true" : "false"); }
    std::string text() const { return "{" + body_ + "}"; }

  private:
    std::string body_;
};
