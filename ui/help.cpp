#include "ui/help.h"

#include "chart/layout.h"
#include "content/content.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Where each row's point lies, in words, and whether on the hand or the foot.
const char* const kPoints[chart::kRows] = {
    "кисть: ладонная сторона запястья, у большого пальца (LU9)",
    "кисть: тыл запястья, «анатомическая табакерка» (LI5)",
    "стопа: тыл стопы, высшая точка подъема (ST42)",
    "стопа: внутренний край, за головкой первой плюсневой кости (SP3)",
    "кисть: ладонная сторона запястья, у мизинца (HT7)",
    "кисть: локтевой край тыла запястья (SI5)",
    "стопа: наружный край, за основанием мизинца (BL65)",
    "стопа: внутренняя лодыжка, между ее вершиной и ахилловым сухожилием (KI3)",
    "кисть: середина ладонной складки запястья (PC7)",
    "кисть: середина тыльной складки запястья (TE4)",
    "стопа: наружная лодыжка, впадина впереди и ниже нее (GB40)",
    "стопа: тыл стопы, между первой и второй плюсневыми костями (LR3)"};

// Chart 93 with labels in a margin to its right: blocks, rows, the scale
// lines, the corridor and the caption fields.
QImage labelledSheet() {
    const QImage chartImage = content::chartPicture(93);
    QImage image(chart::kWidth + 250, chart::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, chartImage);
    QFont f = QApplication::font();
    f.setPixelSize(12);
    p.setFont(f);
    const int textX = chart::kWidth + 16;
    auto label = [&](int y, QPointF target, const QString& text) {
        p.setPen(QPen(QColor(0x00, 0x72, 0xB2), 1.2));
        p.drawLine(QPointF(textX - 4, y), target);
        p.drawEllipse(target, 2.5, 2.5);
        p.setPen(Qt::black);
        p.drawText(QRect(textX, y - 18, 230, 36),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    };
    const double mid = chart::xOf(chart::kNorm);
    label(30, QPointF(60, 30), QStringLiteral("Верхний блок — левая сторона тела"));
    label(80, QPointF(mid + 30, 60), QStringLiteral("Коридор нормы между Н1 и В1"));
    label(130, QPointF(mid, 33), QStringLiteral("Ср. — норма, 100"));
    label(180, QPointF(chart::xOf(150), 33), QStringLiteral("В2 и Н2 — сильное отклонение"));
    label(240, QPointF(60, 232), QStringLiteral("Нижний блок — правая сторона тела"));
    label(300, QPointF(40, 296), QStringLiteral("Ряд меридиана: точки слева и справа сравнивают"));
    label(470, QPointF(230, 447), QStringLiteral("Поля для вычисленных значений"));
    return image;
}

void showGuide(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Как читать карту"));
    auto* browser = new QTextBrowser(dialog);
    browser->document()->addResource(QTextDocument::ImageResource,
                                     QUrl(QStringLiteral("sheet:labelled")), labelledSheet());
    QFile file(QStringLiteral(":/help/reading_guide.html"));
    QString html = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    html += QStringLiteral("<table cellpadding=\"4\">");
    for (int row = 1; row <= chart::kRows; ++row) {
        const chart::Row& r = chart::kChartRows[static_cast<std::size_t>(row - 1)];
        const QUrl url(QStringLiteral("point:%1").arg(row));
        browser->document()->addResource(QTextDocument::ImageResource, url,
                                         content::pointPicture(r.picture));
        html += QStringLiteral(
                    "<tr><td><img src=\"%1\" width=\"110\"></td><td><b>%2</b><br>%3</td></tr>")
                    .arg(url.toString(), QString::fromUtf8(r.label),
                         QString::fromUtf8(kPoints[row - 1]));
    }
    html += QStringLiteral("</table>");
    browser->setHtml(html);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog->resize(820, 640);
    dialog->show();
}

void showAbout(QWidget* parent) {
    QMessageBox::about(
        parent, QStringLiteral("О программе"),
        QStringLiteral("<h3>%1</h3><p>Версия %2</p>"
                       "<p>Тренажер чтения меридианной диагностической карты: карта, варианты "
                       "заключений, проверка ответа и ее разбор.</p>"
                       "<p>© 2026 разработчики Кворинты</p>"
                       "<p>Это свободная программа: ее можно распространять и изменять на "
                       "условиях GNU General Public License версии 3 или (по вашему выбору) "
                       "любой более поздней версии. Программа распространяется без каких-либо "
                       "гарантий. Текст лицензии: <a href=\"https://www.gnu.org/licenses/"
                       "gpl-3.0.html\">gnu.org/licenses/gpl-3.0.html</a>, в Debian — файл "
                       "/usr/share/common-licenses/GPL-3.</p>"
                       "<p>Карты, заключения, рисунки точек и пояснения написаны и нарисованы "
                       "для этой программы. Надписи карты набраны шрифтом DejaVu Sans "
                       "(лицензия Bitstream Vera, изменения DejaVu — общественное "
                       "достояние).</p>"
                       "<p>Программа учит читать карту и не заменяет осмотра врача.</p>")
            .arg(parent->windowTitle(), QApplication::applicationVersion()));
}

} // namespace

void addHelpMenu(QMainWindow* window) {
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* guide = help->addAction(QStringLiteral("Как читать карту"));
    guide->setObjectName(QStringLiteral("actionGuide"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    window->addAction(guide);
    QAction* about = help->addAction(QStringLiteral("О программе"));
    about->setObjectName(QStringLiteral("actionAbout"));
    QObject::connect(guide, &QAction::triggered, window, [window] { showGuide(window); });
    QObject::connect(about, &QAction::triggered, window, [window] { showAbout(window); });
}
