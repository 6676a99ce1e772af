#include "chart/font.h"

#include <QFontDatabase>
#include <QStringList>

#include <stdexcept>

namespace chart {

QString sheetFontFamily() {
    static const QString family = [] {
        QString name;
        for (const char* file :
             {":/chart/fonts/DejaVuSans.ttf", ":/chart/fonts/DejaVuSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id < 0)
                throw std::runtime_error(std::string("cannot load the sheet's font ") + file);
            name = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return name;
    }();
    return family;
}

} // namespace chart
