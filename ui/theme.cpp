#include "ui/theme.h"

#include "ui/settings_file.h"
#include "ui/texts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const QString kKey = QStringLiteral("view/theme");
// Indexed by the number of the Theme value, so the order has to match the enum. The words go into
// the settings file: after renaming one, a choice kept earlier falls back to the system's look.
const char* const kKeys[kThemes] = {"system", "light", "dark", "contrast"};

// Undoes the sRGB curve of each channel, then weighs the three. The weights add up to 1, so black
// gives 0 and white 1; the grey 0x9a, stored as 0.604, gives about 0.32.
double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The style and palette the program started with: what "Как в системе" returns to.
struct SystemLook {
    // A name, not a pointer: QApplication deletes the style it replaces.
    QString style;
    QPalette palette;
};
// The first call fixes the value for the rest of the run, so it has to come before any setStyle()
// or setPalette().
const SystemLook& systemLook() {
    static const SystemLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

bool isFusion(const QStyle* style) {
    return qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

// Fusion's own drawing, but for a few pictures and the menus' check boxes.
//
// Fusion frames a group box with a picture from Qt's resources, and the
// menu bar's button for the menus that do not fit carries an icon made of
// three more: Qt reads them by their suffix or their content, and so first
// loads every image plugin (Qt Svg and libjpeg among them) to ask it about
// the file before it reads the PNG itself, a cost every start pays for
// pictures that are all PNG. Here the same pictures are read as PNG
// outright and drawn just as Fusion draws them.
//
// In the program's own looks Fusion also frames a menu's check box a shade
// off the window's colour: on a dark or black palette an unchecked switch
// then shows nothing at all. There the frame is drawn again in the
// palette's quieter text, moved towards the text until it keeps 3:1
// against the menu.
class Look : public QProxyStyle {
  public:
    Look(QStyle* fusion, bool menuMarks) : QProxyStyle(fusion), menuMarks_(menuMarks) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameGroupBox) {
            drawGroupBoxFrame(option, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (menuMarks_ && element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget))
            drawMenuMark(option, painter);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        // Fusion's icon unless the desktop's icon theme could stand in for it
        if (icon != SP_ToolBarHorizontalExtensionButton || !QIcon::themeName().isEmpty())
            return QProxyStyle::standardIcon(icon, option, widget);
        const bool rtl =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        QIcon made;
        for (int size : {8, 16, 32})
            made.addPixmap(QPixmap::fromImage(png(QStringLiteral("toolbar-ext-h-%1%2.png")
                                                      .arg(rtl ? QStringLiteral("rtl-") : QString())
                                                      .arg(size))));
        return made;
    }

  private:
    // One of Qt's own pictures of the common style, read as the PNG it is.
    static QImage png(const QString& name) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name,
                            "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }

    void drawGroupBoxFrame(const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
        if (groupBoxFrame_.isNull())
            groupBoxFrame_ = QPixmap::fromImage(png(QStringLiteral("fusion_groupbox.png")));
        // Fusion's margins: the frame starts below the title, or 3 px down
        // from a box with neither title nor check box
        constexpr int margin = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const int top = box && !box->isCheckable() && box->title().isEmpty()
                            ? margin
                            : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                       option->fontMetrics.height()) +
                                  margin;
        // Its edges and middle are one colour each, so tiles repeated give
        // the pixels of tiles stretched, without scaling the picture to the
        // box's size on every paint (which starts Qt's drawing threads)
        const QMargins margins(6, 6, 6, 6);
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), margins, groupBoxFrame_,
                          groupBoxFrame_.rect(), margins, QTileRules(Qt::RepeatTile));
    }

    static void drawMenuMark(const QStyleOption* option, QPainter* painter) {
        const QPalette& p = option->palette;
        const QColor text = p.color(QPalette::Text);
        QColor frame = p.color(QPalette::Disabled, QPalette::WindowText);
        for (const QColor& back : {p.color(QPalette::Window), p.color(QPalette::Base)})
            frame = legible(frame, back, 3.0, text);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    const bool menuMarks_;
    mutable QPixmap groupBoxFrame_;
};

// The style "Как в системе" stands for: the system's own, Fusion with its
// group box frame drawn as above.
QStyle* systemStyle() {
    QStyle* style = QStyleFactory::create(systemLook().style);
    return style && isFusion(style) ? new Look(style, false) : style;
}

void apply(Theme theme) {
    const SystemLook& system = systemLook();
    if (theme == Theme::System) {
        QApplication::setStyle(systemStyle());
        QApplication::setPalette(system.palette);
        return;
    }
    QApplication::setStyle(ownStyle());
    QApplication::setPalette(theme == Theme::Dark       ? darkPalette()
                             : theme == Theme::Contrast ? contrastPalette()
                                                        : QApplication::style()->standardPalette());
}

} // namespace

// The order of the two colours does not matter. The 0.05 keeps black from dividing by zero: white
// on black is 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Goes from `wanted` to `ink` in tenths and stops at the first that passes. From black to white on
// a black background with ratio 3, step 3 gives about 2.5 and step 4 about 3.7, so a 40% grey
// comes back.
QColor legible(const QColor& wanted, const QColor& background, double ratio, const QColor& ink) {
    for (int step = 0; step <= 10; ++step) {
        const double t = step / 10.0;
        const QColor c = QColor::fromRgbF(
            static_cast<float>(wanted.redF() + (ink.redF() - wanted.redF()) * t),
            static_cast<float>(wanted.greenF() + (ink.greenF() - wanted.greenF()) * t),
            static_cast<float>(wanted.blueF() + (ink.blueF() - wanted.blueF()) * t));
        if (contrastRatio(c, background) >= ratio)
            return c;
    }
    // Reached when even the ink falls short, so the result can be below `ratio`.
    return ink;
}

void prepareLook() {
    systemLook(); // noted before any change
    if (isFusion(QApplication::style()))
        QApplication::setStyle(systemStyle());
}

QStyle* ownStyle() {
    return new Look(QStyleFactory::create(QStringLiteral("Fusion")), true);
}

QPalette darkPalette() {
    const QColor window(0x2b, 0x2b, 0x2b), text(0xe8, 0xe8, 0xe8), base(0x1f, 0x1f, 0x1f),
        quiet(0x9a, 0x9a, 0x9a);
    // The window's colour comes only from the second argument here; no later line sets it.
    QPalette p(text, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xff, 0x80, 0x80));
    p.setColor(QPalette::Light, QColor(0x55, 0x55, 0x55));
    p.setColor(QPalette::Midlight, QColor(0x44, 0x44, 0x44));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x4a, 0x9e, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xf0));
    p.setColor(QPalette::LinkVisited, QColor(0xb4, 0x8e, 0xf0));
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, quiet);
    // setColor() without a group writes every group, so the disabled shades have to follow the
    // general ones.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, quiet);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    return p;
}

QPalette contrastPalette() {
    // white on black: 21:1; the quieter greys and the yellow keep 7:1 or more
    const QColor black(Qt::black), white(Qt::white), yellow(0xff, 0xea, 0x00),
        quiet(0xc8, 0xc8, 0xc8);
    QPalette p(white, black);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                     QPalette::AlternateBase, QPalette::ToolTipBase})
        p.setColor(role, black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::BrightText, QPalette::ToolTipText})
        p.setColor(role, white);
    // the frames Fusion draws from these: white edges on black
    p.setColor(QPalette::Light, white);
    p.setColor(QPalette::Midlight, quiet);
    p.setColor(QPalette::Mid, quiet);
    p.setColor(QPalette::Dark, white);
    p.setColor(QPalette::Shadow, white);
    p.setColor(QPalette::Highlight, yellow);
    p.setColor(QPalette::HighlightedText, black);
    p.setColor(QPalette::Link, QColor(0x8c, 0xd2, 0xff));
    p.setColor(QPalette::LinkVisited, QColor(0xe0, 0xb0, 0xff));
    p.setColor(QPalette::PlaceholderText, quiet);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, quiet);
    // The black selected text keeps about 12.5:1 on this grey.
    p.setColor(QPalette::Disabled, QPalette::Highlight, quiet);
    return p;
}

bool highContrast() {
    // Reads the palette in use, not a Themes object, so any drawing code can ask.
    const QPalette now = QApplication::palette(), contrast = contrastPalette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Highlight})
        if (now.color(role) != contrast.color(role))
            return false;
    return true;
}

Themes::Themes(QWidget* window, QMenuBar* bar) : QObject(window) {
    QMenu* view = bar->addMenu(QString());
    view->setObjectName(QStringLiteral("menuView"));
    menu_ = view->addMenu(QString());
    menu_->setObjectName(QStringLiteral("menuTheme"));
    auto* group = new QActionGroup(this);
    for (int i = 0; i < kThemes; ++i) {
        QAction* a = menu_->addAction(QString());
        a->setCheckable(true);
        a->setObjectName(QStringLiteral("actionTheme_%1").arg(QLatin1String(kKeys[i])));
        group->addAction(a);
        actions_[i] = a;
        const auto theme = static_cast<Theme>(i);
        connect(a, &QAction::triggered, this, [this, theme] { setTheme(theme); });
    }
    (new Texts(window))->add([this, view] {
        view->setTitle(tr("Вид"));
        menu_->setTitle(tr("Оформление"));
        const QString names[kThemes] = {tr("Как в системе"), tr("Светлое"), tr("Темное"),
                                        tr("Высокий контраст")};
        for (int i = 0; i < kThemes; ++i)
            actions_[i]->setText(names[i]);
    });
    const QString kept = QSettings(settingsPath(), QSettings::IniFormat).value(kKey).toString();
    for (int i = 1; i < kThemes; ++i)
        if (kept == QLatin1String(kKeys[i]))
            theme_ = static_cast<Theme>(i);
    prepareLook();
    if (theme_ != Theme::System)
        apply(theme_);
    actions_[static_cast<int>(theme_)]->setChecked(true);
}

QAction* Themes::action(Theme theme) const {
    return actions_[static_cast<int>(theme)];
}

QString Themes::settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/settings.ini");
}

void Themes::setTheme(Theme theme) {
    apply(theme);
    theme_ = theme;
    action(theme)->setChecked(true);
    keep(theme);
}

void Themes::keep(Theme theme) {
    const QString path = settingsPath();
    {
        QSettings settings(path, QSettings::IniFormat);
        if (theme == Theme::System)
            settings.remove(kKey);
        else
            settings.setValue(kKey, QLatin1String(kKeys[static_cast<int>(theme)]));
        syncPrivately(settings);
        // Other keys may share the file, such as the welcome's: then it stays even when the
        // theme's key is gone. The block ends before the removal so that no live QSettings can
        // write the file again.
        if (!settings.allKeys().isEmpty())
            return;
    }
    QFile::remove(path); // nothing left to keep: no file
}

} // namespace ui
