#pragma once

// Where a reading of a class lies, in the разбор's words: the one wording of
// the classes of chart::classOf, for the разбор's text and for the chart
// read out cell by cell.

#include <QString>

namespace chart {

// Class -2..2 (classOf): "сильный недостаток у Н2", "недостаток чуть за Н1",
// "в коридоре", "избыток чуть за В1", "сильный избыток у В2"; in the
// language shown now.
QString classWords(int cls);

} // namespace chart
