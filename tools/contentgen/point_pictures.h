#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

// One point picture as its source line describes it: which drawing of a
// limb to show, at what size, and where on that drawing the point lies.
struct PointPicture {
    int number = 0; // HIMG<number>
    QString view;   // drawing file in the views folder, without ".svg"
    int width = 0;
    int height = 0;
    double x = 0; // the point, in the drawing's own units
    double y = 0;
};

// Reads "HIMGn<TAB>view<TAB>WxH<TAB>x,y" lines; the numbers must be 1..12,
// each once, and the sizes within 127..163 x 138..160.
std::vector<PointPicture> readPointPictures(const QString& path);

// Draws the limb, the point as a black dot and the number in the lower right
// corner, at `scale` times the picture's size.
QImage renderPointPicture(const PointPicture& picture, const QString& viewsDir, const QFont& font,
                          int scale = 1);
