/*
 * Adds the help menu and builds what it opens: the reading guide and the about box. The guide
 * joins an HTML page from the resources with a table of the points, one row for each row of the
 * chart, and its images are found by the names they are registered under in the browser's
 * document. One of them is drawn here by labelledSheet(), which takes the chart picture and adds
 * the texts and lines listed in sheetPointers(). The texts are kept as translation keys and
 * translated only when they are put on screen.
 */
#include "ui/help.h"

#include "chart/layout.h"
#include "content/content.h"
#include "language/language.h"
#include "ui/texts.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 250;               // the labels' margin right of the sheet
// The 16-pixel gap also holds the start of each pointer line, which begins 4 pixels left of the
// text.
constexpr int kTextX = chart::kWidth + 16; // where their texts begin

// Where each row's point lies, in words, and whether on the hand or the foot.
const char* const kPoints[chart::kRows] = {
    QT_TRANSLATE_NOOP("Help", "кисть: ладонная сторона запястья, у большого пальца (LU9)"),
    QT_TRANSLATE_NOOP("Help", "кисть: тыл запястья, «анатомическая табакерка» (LI5)"),
    QT_TRANSLATE_NOOP("Help", "стопа: тыл стопы, высшая точка подъема (ST42)"),
    QT_TRANSLATE_NOOP("Help", "стопа: внутренний край, за головкой первой плюсневой кости (SP3)"),
    QT_TRANSLATE_NOOP("Help", "кисть: ладонная сторона запястья, у мизинца (HT7)"),
    QT_TRANSLATE_NOOP("Help", "кисть: локтевой край тыла запястья (SI5)"),
    QT_TRANSLATE_NOOP("Help", "стопа: наружный край, за основанием мизинца (BL65)"),
    QT_TRANSLATE_NOOP("Help",
                      "стопа: внутренняя лодыжка, между ее вершиной и ахилловым сухожилием (KI3)"),
    QT_TRANSLATE_NOOP("Help", "кисть: середина ладонной складки запястья (PC7)"),
    QT_TRANSLATE_NOOP("Help", "кисть: середина тыльной складки запястья (TE4)"),
    QT_TRANSLATE_NOOP("Help", "стопа: наружная лодыжка, впадина впереди и ниже нее (GB40)"),
    QT_TRANSLATE_NOOP("Help", "стопа: тыл стопы, между первой и второй плюсневыми костями (LR3)")};

// Opens a window of its own with show(), so the main window stays usable meanwhile. Each call
// makes a new dialog, which deletes itself on closing.
void showGuide(QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("guide"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* browser = new QTextBrowser(dialog);
    // The table below refers to these names in its img tags. Rows count from 1 in the names and
    // from 0 in the arrays, hence the "row - 1".
    for (int row = 1; row <= chart::kRows; ++row)
        browser->document()->addResource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("point:%1").arg(row)),
            content::pointPicture(chart::kChartRows[static_cast<std::size_t>(row - 1)].picture));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)
        ->setIcon(QIcon()); // the word alone, legible in any look
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    // the page, its labelled picture and the points' words in the language in use
    (new ui::Texts(dialog))->add([dialog, browser, buttons] {
        dialog->setWindowTitle(QCoreApplication::translate("Help", "Как читать карту"));
        buttons->button(QDialogButtonBox::Close)
            ->setText(QCoreApplication::translate("Help", "Закрыть"));
        // Rebuilt together with the page because its labels are translated text drawn into the
        // image; the point pictures above are registered just once.
        browser->document()->addResource(QTextDocument::ImageResource,
                                         QUrl(QStringLiteral("sheet:labelled")),
                                         help::labelledSheet());
        QFile file(language::current() == language::Language::English
                       ? QStringLiteral(":/help/reading_guide_en.html")
                       : QStringLiteral(":/help/reading_guide.html"));
        // When the page cannot be opened, the text starts empty and the guide still shows the
        // table of points.
        QString html =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        html += QStringLiteral("<table cellpadding=\"4\">");
        // The first arg() fills %1 with the row number; the second fills %2 and %3 in a single
        // pass, so a percent sign in a label is not taken for a placeholder. Row 1 thus gets the
        // image "point:1" and the words in kPoints[0].
        for (int row = 1; row <= chart::kRows; ++row)
            html += QStringLiteral("<tr><td><img src=\"point:%1\" width=\"110\"></td>"
                                   "<td><b>%2</b><br>%3</td></tr>")
                        .arg(row)
                        .arg(QString::fromUtf8(
                                 chart::kChartRows[static_cast<std::size_t>(row - 1)].label),
                             QCoreApplication::translate("Help", kPoints[row - 1]));
        html += QStringLiteral("</table>");
        // Comes last, so that the images the page names are already registered when it is laid
        // out.
        browser->setHtml(html);
    });
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog->resize(820, 640);
    dialog->show();
}

// The placeholders are filled after translation, so a translated text must keep %1 for the
// window's title and %2 for the version. The parent must not be null, since its title is read.
void showAbout(QWidget* parent) {
    QMessageBox::about(parent, QCoreApplication::translate("Help", "О программе"),
                       QCoreApplication::translate(
                           "Help",
                           "<h3>%1</h3><p>Версия %2</p>"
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

namespace help {

// Built on the first call and kept for the whole run, so the reference stays valid. Each entry's y
// must equal its target's y, or the line would slope. The last target is the right edge of a
// caption box, its x plus the box's offset and width, so it follows the layout if that changes.
const std::vector<Pointer>& sheetPointers() {
    // Each line runs level from its text to a point right of the sheet's own
    // labels: the blocks' right edges, the scale lines, a caption box.
    static const std::vector<Pointer> pointers = {
        {QT_TRANSLATE_NOOP("Help", "Верхний блок — левая сторона тела"), 60, QPoint(489, 60)},
        {QT_TRANSLATE_NOOP("Help", "Коридор нормы между Н1 и В1"), 110, QPoint(375, 110)},
        {QT_TRANSLATE_NOOP("Help", "Ср. — норма, 100"), 160, QPoint(chart::kScaleMid, 160)},
        {QT_TRANSLATE_NOOP("Help", "В2 и Н2 — сильное отклонение"), 205,
         QPoint(static_cast<int>(chart::xOf(150)), 205)},
        {QT_TRANSLATE_NOOP("Help", "Нижний блок — правая сторона тела"), 260, QPoint(489, 260)},
        {QT_TRANSLATE_NOOP("Help", "Ряд меридиана: точки слева и справа сравнивают"), 309,
         QPoint(489, 309)},
        {QT_TRANSLATE_NOOP("Help", "Поля для вычисленных показателей"), 447,
         QPoint(chart::kCaptions[4].x + chart::kCaptionBoxOffset + chart::kCaptionBoxWidth, 447)},
    };
    return pointers;
}

QImage labelledSheet() {
    const QImage chartImage = content::chartPicture(93);
    QImage image(chart::kWidth + kMargin, chart::kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the chart does not cover the margin, so the whole
    // image is filled first.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, chartImage);
    QFont f = QApplication::font();
    // A size in pixels keeps the labels in proportion to the image whatever the screen's
    // resolution.
    f.setPixelSize(12);
    p.setFont(f);
    for (const Pointer& pointer : sheetPointers()) {
        p.setPen(QPen(QColor(0x00, 0x72, 0xB2), 1.2));
        p.drawLine(QPointF(kTextX - 4, pointer.y), pointer.target);
        p.drawEllipse(QPointF(pointer.target), 2.5, 2.5);
        p.setPen(Qt::black);
        // The box is centred on the line: for y = 60 it runs from 42 to 78. Its 36 pixels leave
        // room for a wrapped label, and since the closest pointers are 45 pixels apart, no two
        // boxes overlap. The width of 230 ends 4 pixels short of the image's edge.
        p.drawText(QRect(kTextX, pointer.y - 18, kMargin - 20, 36),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   QCoreApplication::translate("Help", pointer.text));
    }
    return image;
}

} // namespace help

// The menu and its actions are created without text; the function given to ui::Texts below fills
// in all three.
void addHelpMenu(QMainWindow* window) {
    QMenu* help = window->menuBar()->addMenu(QString());
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* guide = help->addAction(QString());
    guide->setObjectName(QStringLiteral("actionGuide"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    // The action joins the window's own list as well as the menu: FigureInput searches that list
    // for shortcuts that go before typing.
    window->addAction(guide);
    QAction* about = help->addAction(QString());
    about->setObjectName(QStringLiteral("actionAbout"));
    (new ui::Texts(window))->add([help, guide, about] {
        help->setTitle(QCoreApplication::translate("Help", "Справка"));
        guide->setText(QCoreApplication::translate("Help", "Как читать карту"));
        about->setText(QCoreApplication::translate("Help", "О программе"));
    });
    // With the window as context, the connection ends when the window is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(guide, &QAction::triggered, window, [window] { showGuide(window); });
    QObject::connect(about, &QAction::triggered, window, [window] { showAbout(window); });
}
