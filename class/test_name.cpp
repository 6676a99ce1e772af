/*
 * Filters a test's name by UTF-16 unit and then cuts it, so characters taken out do not count
 * towards kTestNameLimit, and a surrogate pair straddling the limit goes whole.
 */
#include "class/test_name.h"

#include "class/schema_version.h"

namespace classroom {

QString cleanName(const QString& name, bool* cut) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
            c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            out += c;
    const bool longer = out.size() > kTestNameLimit;
    if (longer) {
        out.truncate(kTestNameLimit);
        if (out.back().isHighSurrogate())
            out.chop(1); // never half a character
    }
    if (cut)
        *cut = longer;
    return out;
}

} // namespace classroom
