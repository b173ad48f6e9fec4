// Which colour a Qt tooltip's text is drawn in on Windows, and where that colour comes from: the
// system's tooltip text colour (COLOR_INFOTEXT), the one the visual style gives its TOOLTIP part
// (which Qt's Windows style puts into every tooltip's palette, as native tooltips use it), and the
// darkest pixel of a tooltip Qt shows. A cell's tooltip is a Qt tooltip like this one: Porog sets
// no palette of its own. Prints one "name r,g,b" line each, then exits.

#include <windows.h>
// After windows.h, which they build on.
#include <uxtheme.h>
#include <vssym32.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QToolTip>
#include <cstdio>

namespace {

void print(const char* name, COLORREF c) {
    std::printf("%s %d,%d,%d\n", name, GetRValue(c), GetGValue(c), GetBValue(c));
}

void print(const char* name, const QColor& c) {
    std::printf("%s %d,%d,%d\n", name, c.red(), c.green(), c.blue());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    print("COLOR_INFOTEXT", GetSysColor(COLOR_INFOTEXT));
    print("COLOR_INFOBK", GetSysColor(COLOR_INFOBK));
    print("COLOR_GRAYTEXT", GetSysColor(COLOR_GRAYTEXT));
    QWidget window;
    window.resize(200, 100);
    window.show();
    if (HTHEME theme = OpenThemeData(reinterpret_cast<HWND>(window.winId()), L"TOOLTIP")) {
        COLORREF text = 0;
        if (SUCCEEDED(GetThemeColor(theme, TTP_STANDARD, TTSS_NORMAL, TMT_TEXTCOLOR, &text)))
            print("visual_style_tooltip_text", text);
        CloseThemeData(theme);
    } else {
        std::printf("visual_style_tooltip_text none\n");
    }
    print("qt_tooltip_palette_text", QToolTip::palette().color(QPalette::ToolTipText));
    QTimer::singleShot(300, [&] {
        QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), QStringLiteral("7"), &window);
        QTimer::singleShot(300, [&] {
            for (QWidget* tip : QApplication::topLevelWidgets()) {
                if (!tip->isVisible() || !tip->inherits("QTipLabel")) continue;
                print("shown_tooltip_palette_text", tip->palette().color(QPalette::ToolTipText));
                const QImage image = tip->grab().toImage();
                QRgb darkest = qRgb(255, 255, 255);
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (qGray(image.pixel(x, y)) < qGray(darkest)) darkest = image.pixel(x, y);
                print("shown_tooltip_darkest_pixel", QColor(darkest));
            }
            std::fflush(stdout);
            app.quit();
        });
    });
    return app.exec();
}
