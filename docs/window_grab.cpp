// Saves a picture of one X window once it shows what the caller expects and has stopped changing,
// so that a picture made from the real program never catches it half-way through an action.
//
//   window_grab WINDOW-ID OUT.png [X,Y,RRGGBB]...
//
// Each X,Y,RRGGBB names a pixel of the window and the colour it must have. Gives up after 30 s.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <vector>

namespace {

constexpr int kGiveUpMs = 30000;
constexpr int kSteadyMs = 500;
constexpr int kPollMs = 20;

struct ExpectedPixel {
    int x, y;
    QRgb colour;
};

bool parse(const char* text, ExpectedPixel& pixel) {
    unsigned colour = 0;
    char end = 0;
    if (std::sscanf(text, "%d,%d,%6x%c", &pixel.x, &pixel.y, &colour, &end) != 3) return false;
    pixel.colour = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    return true;
}

bool shows(const QImage& image, const std::vector<ExpectedPixel>& expected, bool report) {
    bool all = true;
    for (const ExpectedPixel& pixel : expected) {
        const QRgb seen = image.valid(pixel.x, pixel.y) ? image.pixel(pixel.x, pixel.y) : 0;
        if ((seen & 0xffffff) == (pixel.colour & 0xffffff)) continue;
        all = false;
        if (report)
            std::fprintf(stderr, "pixel %d,%d is %06x, not %06x\n", pixel.x, pixel.y,
                         seen & 0xffffff, pixel.colour & 0xffffff);
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_grab WINDOW-ID OUT.png [X,Y,RRGGBB]...\n");
        return 2;
    }
    bool ok = false;
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0);
    std::vector<ExpectedPixel> expected;
    for (int i = 3; ok && i < argc; ++i) {
        ExpectedPixel pixel{};
        ok = parse(argv[i], pixel);
        expected.push_back(pixel);
    }
    if (!ok) {
        std::fprintf(stderr, "window_grab: cannot read the arguments\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    QImage previous;
    qint64 steadySince = 0;
    while (clock.elapsed() < kGiveUpMs) {
        const QImage image =
            app.primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
        if (image != previous) {
            previous = image;
            steadySince = clock.elapsed();
        } else if (clock.elapsed() - steadySince >= kSteadyMs && shows(image, expected, false)) {
            return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
        }
        QThread::msleep(kPollMs);
    }
    std::fprintf(stderr, "window_grab: the window did not settle on the expected picture\n");
    shows(previous, expected, true);
    return 1;
}
