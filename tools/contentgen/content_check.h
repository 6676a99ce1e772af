#pragma once

#include <QString>

// Checks a finished content set in `dir` before it is embedded: the findings
// text has 176 lines, each ended by CR LF; IMG0..IMG175 are 492 x 574 4-bit
// bitmaps of 142,456 bytes; HIMG1..HIMG12 are 24-bit bitmaps of their
// allowed sizes. Throws SourceError naming the first fault.
void checkContentSet(const QString& dir);
