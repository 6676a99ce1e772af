#pragma once

// The разбор's marks over the chart: painted by the chart view over the
// picture, never into it, in the sheet's own coordinates mapped through the
// rectangle the picture is drawn in, so they follow its scale and stay crisp
// at any pixel ratio.
//
//   every cell outside the corridor: a tinted band along its row from Ср. to
//     the dot and a ring round the dot, excess in vermilion with a ▲,
//     deficiency in blue with a ▼ (two colours colour-blind readers tell
//     apart); strong deviations in a heavier ring;
//   key cells in a solid ring, supporting ones dashed, incidental ones dotted
//     and labelled "случайное";
//   splits: a bracket in the right margin joining the row's two cells;
//   the caption fields: this chart's derived values.

#include "chart/explanation.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace overlay {

inline const QColor kExcess(0xD5, 0x5E, 0x00);     // vermilion
inline const QColor kDeficiency(0x00, 0x72, 0xB2); // blue
inline const QColor kSplit(0xCC, 0x79, 0xA7);      // reddish purple

// The marks' colours: the sheet's own, and darker ones that keep 7:1 on its
// white, for a high-contrast look.
struct Inks {
    QColor excess, deficiency, split;
};
inline const Inks kInks{kExcess, kDeficiency, kSplit};
inline const Inks kStrongInks{QColor(0xA0, 0x30, 0x00), QColor(0x00, 0x50, 0x8A),
                              QColor(0x8A, 0x2A, 0x6A)};

// The caption texts, in the order of chart::kCaptions.
QStringList captionTexts(const chart::Derived& derived);

void paint(QPainter& painter, const chart::Explanation& explanation, const QRectF& picture,
           const Inks& inks = kInks);

} // namespace overlay
