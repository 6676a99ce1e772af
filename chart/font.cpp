#include "chart/font.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QtEndian>

#include <stdexcept>
#include <utility>

namespace chart {

namespace {

// The sheet's faces carry a family name of their own: registered as "DejaVu
// Sans", the subset would stand in for the system's whole DejaVu Sans, and
// text in scripts it leaves out (Hebrew, emoji) would find no glyphs there.
const QString kFamily = QStringLiteral("Kvorinta Sheet Sans");

quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromBigEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromBigEndian<quint32>(b.constData() + at);
}
void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToBigEndian(v, c);
    b.append(c, 2);
}
void put32(QByteArray& b, qsizetype at, quint32 v) {
    qToBigEndian(v, b.data() + at);
}

// The font with its family names (IDs 1, 4, 6, 16, 21 of its 'name' table)
// changed to kFamily: a new 'name' table at the end of the file, the table
// directory pointing to it. Every other table, the glyphs with them, stays
// byte for byte. Empty when the file is not a TrueType font as expected.
QByteArray renamed(const QByteArray& font, bool bold) {
    if (font.size() < 12)
        return {};
    const int tables = u16(font, 4);
    qsizetype entry = -1;
    for (int i = 0; i < tables; ++i) {
        const qsizetype at = 12 + 16 * i;
        if (at + 16 > font.size())
            return {};
        if (font.mid(at, 4) == "name")
            entry = at;
    }
    if (entry < 0)
        return {};
    const quint32 offset = u32(font, entry + 8);
    const quint32 length = u32(font, entry + 12);
    if (offset + qint64(length) > font.size() || length < 6)
        return {};
    const QByteArray name = font.mid(offset, length);
    const int count = u16(name, 2);
    const int strings = u16(name, 4);
    if (6 + 12 * count > name.size())
        return {};
    const QString style = bold ? QStringLiteral("Bold") : QStringLiteral("Book");
    QByteArray records;
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const qsizetype r = 6 + 12 * i;
        const quint16 platform = u16(name, r);
        const quint16 id = u16(name, r + 6);
        QByteArray value = name.mid(strings + u16(name, r + 10), u16(name, r + 8));
        QString replace;
        if (id == 1 || id == 16 || id == 21)
            replace = kFamily;
        else if (id == 4)
            replace = bold ? kFamily + QStringLiteral(" Bold") : kFamily;
        else if (id == 6)
            replace = QString(kFamily).remove(u' ') + QLatin1Char('-') + style;
        if (!replace.isNull()) {
            if (platform == 0 || platform == 3) { // UTF-16 BE
                value.clear();
                for (const QChar c : replace)
                    put16(value, c.unicode());
            } else {
                value = replace.toLatin1();
            }
        }
        records.append(name.constData() + r, 8);
        put16(records, static_cast<quint16>(value.size()));
        put16(records, static_cast<quint16>(text.size()));
        text += value;
    }
    QByteArray table;
    put16(table, 0);
    put16(table, static_cast<quint16>(count));
    put16(table, static_cast<quint16>(6 + records.size()));
    table += records + text;

    QByteArray out = font;
    while (out.size() % 4)
        out.append('\0');
    const auto newOffset = static_cast<quint32>(out.size());
    out += table;
    while (out.size() % 4)
        out.append('\0');
    quint32 sum = 0;
    for (qsizetype at = newOffset; at < out.size(); at += 4)
        sum += u32(out, at);
    put32(out, entry + 4, sum);
    put32(out, entry + 8, newOffset);
    put32(out, entry + 12, static_cast<quint32>(table.size()));
    return out;
}

} // namespace

QString sheetFontFamily() {
    static const QString family = [] {
        QString name;
        const std::pair<const char*, bool> faces[] = {{":/chart/fonts/DejaVuSans.ttf", false},
                                                      {":/chart/fonts/DejaVuSans-Bold.ttf", true}};
        for (const auto& [file, bold] : faces) {
            QFile f(QString::fromLatin1(file));
            const QByteArray data =
                f.open(QIODevice::ReadOnly) ? renamed(f.readAll(), bold) : QByteArray();
            const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
            if (id < 0)
                throw std::runtime_error(std::string("cannot load the sheet's font ") + file);
            name = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return name;
    }();
    return family;
}

} // namespace chart
