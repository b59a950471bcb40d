// The keyboard's focus ring on the silver skin: around every button Tab reaches, each side of
// the ring stands out plainly from what lies beneath it.
#include <QPainter>
#include <cmath>

#include "Tbx/desktop/input_map.h"
#include "support/desktop_steps.h"

using namespace velmo;
using velmo::test::ShowModeLayout;
using velmo::test::ToolbarUnderTest;

namespace {

// Relative luminance and contrast ratio as accessibility guidelines define them; a focus
// indicator needs 3:1 against its surroundings.
double Luminance(QRgb pixel) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kPlainlyVisible = 3.0;

}  // namespace

class ToolbarFocusRingTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void ringStandsOutOnEverySideOfEveryButton();
};

void ToolbarFocusRingTest::ringStandsOutOnEverySideOfEveryButton() {
    for (const char* name : kTabOrder) {
        ToolbarUnderTest toolbar;
        const bool pad =
            QByteArray(name).startsWith("lbVisual") || QByteArray(name).startsWith("lbTexture") ||
            QByteArray(name).startsWith("lbFX") || QByteArray(name).startsWith("lbEnv");
        ShowModeLayout(toolbar, pad ? mm3D : mmVideo);
        toolbar.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(toolbar.form.get()));
        GlyphLabel* button = toolbar.label(name);
        const QImage skin = toolbar.form->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        auto* ring = toolbar.form->findChild<QWidget*>(QStringLiteral("focusRing"));
        QVERIFY2(ring->isVisible(), name);
        const QImage ringed = toolbar.form->grab().toImage();
        const QRect bounds = ring->geometry();
        // The middle of each side, one and three pixels in: the ring's two strokes.
        const QPoint middles[] = {{bounds.center().x(), bounds.top()},
                                  {bounds.center().x(), bounds.bottom()},
                                  {bounds.left(), bounds.center().y()},
                                  {bounds.right(), bounds.center().y()}};
        for (const QPoint& edge : middles) {
            const QPoint inward((bounds.center() - edge).x() == 0 ? 0
                                : bounds.center().x() > edge.x()  ? 1
                                                                  : -1,
                                (bounds.center() - edge).y() == 0 ? 0
                                : bounds.center().y() > edge.y()  ? 1
                                                                  : -1);
            double best = 0;
            for (const int depth : {1, 3}) {
                const QPoint at = edge + inward * depth;
                best = std::max(best, Contrast(ringed.pixel(at), skin.pixel(at)));
            }
            QVERIFY2(best >= kPlainlyVisible,
                     qPrintable(QStringLiteral("%1 at (%2, %3): contrast %4")
                                    .arg(QLatin1String(name))
                                    .arg(edge.x())
                                    .arg(edge.y())
                                    .arg(best)));
        }
    }
}

VELMO_TEST_MAIN(ToolbarFocusRingTest)
#include "toolbar_focus_ring_test.moc"
