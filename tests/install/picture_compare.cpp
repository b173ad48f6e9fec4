// Tells whether two pictures of the window show the same look: the same controls, boxes, lines and
// colours at the same places. What it lets pass is what the font renderers of the supported
// systems do differently with the same text: a glyph's pixel set one pixel over. Such a
// difference is a small patch, glyph-sized, where every differing pixel has its colour in the
// other picture within one pixel. A moved control or box, another colour, a missing box or line
// differs in a patch that is larger, or in pixels whose colour is nowhere near in the other.
//
//   picture_compare EXPECTED.png ACTUAL.png
//
// Exit code 0: the same look; 1: another look, with each differing patch listed; 2: unreadable.

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Colours this close, in every channel, count as the same.
constexpr int kColourTolerance = 8;
// A glyph of the window's smallest text (the boxes' 6 pt digits) with its neighbour fits in this
// many pixels each way; a link box, the smallest thing drawn, spans 17.
constexpr int kGlyphPatch = 12;

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kColourTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kColourTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kColourTolerance;
}

// Whether the colour appears in the picture at the point or one pixel from it.
bool nearby(const QImage& image, int x, int y, QRgb colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && near(image.pixel(x + dx, y + dy), colour))
                return true;
    return false;
}

struct Patch {
    int left, top, right, bottom;
    int pixels = 0;
    bool shifted = true;  // every pixel's colour is within one pixel in the other picture
    bool glyphSized() const { return right - left < kGlyphPatch && bottom - top < kGlyphPatch; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_compare EXPECTED.png ACTUAL.png\n");
        return 2;
    }
    const QImage expected =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage actual =
        QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull() || actual.isNull()) {
        std::fprintf(stderr, "picture_compare: cannot read %s\n",
                     expected.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    if (expected.size() != actual.size()) {
        std::printf("the pictures differ in size: %dx%d, %dx%d\n", expected.width(),
                    expected.height(), actual.width(), actual.height());
        return 1;
    }

    const int width = expected.width();
    const int height = expected.height();
    std::vector<char> differs(static_cast<std::size_t>(width) * height, 0);
    auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differs[at(x, y)] = !near(expected.pixel(x, y), actual.pixel(x, y));

    // The differing pixels, gathered into patches of touching pixels (eight neighbours).
    std::vector<Patch> patches;
    std::vector<std::pair<int, int>> pending;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!differs[at(x, y)]) continue;
            Patch patch{x, y, x, y};
            differs[at(x, y)] = 0;
            pending.assign(1, {x, y});
            while (!pending.empty()) {
                const auto [px, py] = pending.back();
                pending.pop_back();
                ++patch.pixels;
                patch.left = std::min(patch.left, px);
                patch.right = std::max(patch.right, px);
                patch.top = std::min(patch.top, py);
                patch.bottom = std::max(patch.bottom, py);
                patch.shifted = patch.shifted && nearby(actual, px, py, expected.pixel(px, py)) &&
                                nearby(expected, px, py, actual.pixel(px, py));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height || !differs[at(nx, ny)])
                            continue;
                        differs[at(nx, ny)] = 0;
                        pending.emplace_back(nx, ny);
                    }
            }
            patches.push_back(patch);
        }
    }

    int shiftedPixels = 0;
    bool same = true;
    for (const Patch& patch : patches) {
        if (patch.shifted && patch.glyphSized()) {
            shiftedPixels += patch.pixels;
            continue;
        }
        same = false;
        std::printf("differs at %d,%d-%d,%d: %d pixels, %s\n", patch.left, patch.top, patch.right,
                    patch.bottom, patch.pixels,
                    patch.shifted ? "more than a glyph's size" : "colours not found nearby");
    }
    if (shiftedPixels > 0)
        std::printf("%d pixels of text are drawn one pixel over\n", shiftedPixels);
    return same ? 0 : 1;
}
