// The toolbar on a screen of two device pixels per pixel: the window keeps its size and shape
// in pixels and draws the skin's twice-as-dense bitmaps, not an enlargement of the plain ones.
#include <QBitmap>
#include <QPainter>

#include "support/toolbar_fixture.h"

using namespace velmo;
using velmo::test::ToolbarUnderTest;

namespace {

// A window area drawn by a skin image alone once the glyphs are hidden.
struct Area {
    const char* image;
    QRect window;  // window pixels
};

const Area kAreas[] = {
    {"imgBackground", {12, 65, 40, 114}},   // the capsule's left end and its rim
    {"imgBackground", {117, 150, 20, 22}},  // the volume wedge left of its thumb
    {"imgVolume", {140, 150, 10, 20}},
};

// The grabbed window with every glyph hidden, in device pixels.
QImage GrabSkin(TfTbx& form) {
    for (GlyphLabel* label : form.findChildren<GlyphLabel*>()) {
        label->hide();
    }
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class ToolbarDensityTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void windowKeepsItsSizeAndShapeInPixels();
    void skinIsDrawnFromTheDenseBitmaps();
};

void ToolbarDensityTest::windowKeepsItsSizeAndShapeInPixels() {
    ToolbarUnderTest toolbar;
    QCOMPARE(toolbar.form->devicePixelRatioF(), 2.0);
    QCOMPARE(toolbar.form->size(), QSize(337, 244));
    QCOMPARE(toolbar.form->grab().size(), QSize(674, 488));
    // The shape is the plain background's non-key pixels at their place, as at one-to-one.
    QImage composed(337, 244, QImage::Format_RGB32);
    composed.fill(Qt::black);
    QPainter(&composed).drawImage(QPoint(8, 2), QImage(QStringLiteral(":/skin/background.bmp")));
    // The region of every pixel that is not black, as the toolbar shapes itself.
    const QRegion skin(QBitmap::fromImage(composed.createMaskFromColor(qRgb(0, 0, 0))));
    QCOMPARE(skin.boundingRect(), QRect(12, 65, 309, 114));
    QCOMPARE(toolbar.form->mask(), skin);
}

void ToolbarDensityTest::skinIsDrawnFromTheDenseBitmaps() {
    ToolbarUnderTest toolbar;
    const QImage grabbed = GrabSkin(*toolbar.form);
    QCOMPARE(grabbed.size(), QSize(674, 488));
    for (const Area& area : kAreas) {
        const SkinImage* image = toolbar.image(area.image);
        const QPoint place = image->pos() + image->drawingOffset();
        const QImage& plain = image->image();
        const QImage& dense = image->denseImage();
        QCOMPARE(dense.size(), plain.size() * 2);
        int drawn = 0;
        int unlikeEnlarged = 0;
        for (int y = 2 * area.window.top(); y < 2 * (area.window.bottom() + 1); ++y) {
            for (int x = 2 * area.window.left(); x < 2 * (area.window.right() + 1); ++x) {
                const QPoint inDense(x - 2 * place.x(), y - 2 * place.y());
                const QRgb densePixel = dense.pixel(inDense);
                const QRgb plainPixel = plain.pixel(inDense.x() / 2, inDense.y() / 2);
                if (qAlpha(densePixel) == 0 || qAlpha(plainPixel) == 0 ||
                    qRed(plainPixel) + qGreen(plainPixel) + qBlue(plainPixel) == 0) {
                    continue;  // see-through here: what shows is what lies beneath
                }
                ++drawn;
                QCOMPARE(grabbed.pixel(x, y) | 0xFF000000U, densePixel | 0xFF000000U);
                unlikeEnlarged += (grabbed.pixel(x, y) & RGB_MASK) != (plainPixel & RGB_MASK);
            }
        }
        QVERIFY2(drawn > 0, area.image);
        QVERIFY2(unlikeEnlarged > drawn / 2, qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                                            .arg(QLatin1String(area.image))
                                                            .arg(unlikeEnlarged)
                                                            .arg(drawn)));
    }
}

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    VelmoApplication app(argc, argv);
    ToolbarDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "toolbar_density_test.moc"
