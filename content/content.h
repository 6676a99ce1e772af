#pragma once

// Lookups into the content set embedded in the program: the findings text,
// the chart pictures IMG0..IMG175 and the point pictures HIMG1..HIMG12, the
// point pictures also at double resolution. The embedded pictures are read
// afresh at every call, decoded here (their format is known, so no image
// plugin is asked). The charts at double resolution are drawn from their
// readings by the chart renderer and the last few kept.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <stdexcept>
#include <string_view>

namespace content {

// A resource that is missing or cannot be read.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A finding's Windows-1251 bytes as Unicode.
QString fromWindows1251(std::string_view bytes);

// A finding as the engine hands it to the window (its Windows-1251 bytes
// from the findings text), to show in the language shown now: decoded in
// Russian, the finding's English text in English. Bytes that are no
// finding's text are shown as they decode.
QString findingText(std::string_view cp1251);

// The findings text, Windows-1251 bytes with CR LF line ends.
QByteArray findingsText();

// A picture by resource name, matched without regard to case ("img7" finds IMG7).
QImage picture(const QString& name);

// Chart n (0..175) as the window shows it at the sheet's size: in Russian the
// design's embedded picture; in English the same chart drawn by the chart
// renderer with English words (needs a QGuiApplication), every dot and line
// where the picture has it. The last kSharpChartsKept drawn are kept.
QImage chartPicture(int n);
inline QImage pointPicture(int m) {
    return picture(QStringLiteral("himg%1").arg(m));
}

// The embedded double-resolution variant of a picture ("himg7" finds
// HIMG7@2x), for high-density screens. The lookups above never return a
// variant.
QImage sharpPicture(const QString& name);

inline QImage sharpPointPicture(int m) {
    return sharpPicture(QStringLiteral("himg%1").arg(m));
}

// Chart n (0..175) at double resolution, drawn by the chart renderer from its
// readings in the language shown now: the same 16 greys as chartPicture(n),
// held in the screen's format (ARGB32_Premultiplied) so it is shown without
// conversion. Needs a QGuiApplication (the sheet's font); without one it
// throws ContentError. The last kSharpChartsKept are kept, so going back to a
// question draws nothing.
QImage sharpChartPicture(int n);
inline constexpr int kSharpChartsKept = 4;

} // namespace content
