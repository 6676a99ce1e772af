/*
 * Appends rows to one growing byte string: beginRow closes the object before it and opens the
 * next, and the field and null calls add names and values to the open one, so beginRow must come
 * before the first of them.
 */
#include "class/json_rows.h"

namespace classroom {

namespace {

void appendString(QByteArray& out, const QByteArray& utf8) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : utf8) {
        // Unsigned, so the bytes of a multi-byte UTF-8 character count as 128 or more and pass
        // through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void JsonRows::beginRow() {
    out_ += rows_ == 0 ? "[{" : "},{";
    ++rows_;
    firstField_ = true;
}

void JsonRows::name(const char* name) {
    if (!firstField_)
        out_ += ',';
    firstField_ = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
}

void JsonRows::field(const char* n, qint64 value) {
    name(n);
    out_ += QByteArray::number(value);
}

void JsonRows::field(const char* n, bool value) {
    name(n);
    out_ += value ? "true" : "false";
}

void JsonRows::field(const char* n, double value) {
    name(n);
    // 17 significant digits are enough to read the same double back.
    out_ += QByteArray::number(value, 'g', 17);
}

void JsonRows::field(const char* n, const QString& value) {
    name(n);
    appendString(out_, value.toUtf8());
}

void JsonRows::null(const char* n) {
    name(n);
    out_ += "null";
}

} // namespace classroom
