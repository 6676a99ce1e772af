#pragma once

#include <QString>

// Checks a finished content set in `dir` before it is embedded: the findings
// text has its count of lines, each ended by CR LF; every chart picture is a
// 4-bit bitmap of the sheet's size and byte count; every point picture a
// 24-bit bitmap of an allowed size (content/facts.h). Throws SourceError
// naming the first fault.
void checkContentSet(const QString& dir);
