#include "skin/brushed_metal.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace velmo::skin {

namespace {

constexpr int kStreakReach = 9;  // pixels a streak blends over on each side

// One row of grain: white noise smeared along the row, so it reads as streaks, not sand.
std::vector<double> StreakRow(std::mt19937& random, int width, int reach) {
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::vector<double> raw(static_cast<size_t>(width + 2 * reach));
    for (double& value : raw) {
        value = noise(random);
    }
    std::vector<double> row(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        double sum = 0;
        for (int k = 0; k <= 2 * reach; ++k) {
            sum += raw[static_cast<size_t>(x + k)];
        }
        // A smeared average spans about -1 to 1.
        row[static_cast<size_t>(x)] = sum / (2.5 * std::sqrt(reach / double(kStreakReach)));
    }
    return row;
}

}  // namespace

void BrushMetal(QImage& image, const QPainterPath& area, int strength) {
    QImage mask(image.size(), QImage::Format_Alpha8);
    mask.setDevicePixelRatio(image.devicePixelRatio());
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(area, Qt::black);
    }
    // Streaks as long on a denser layer as on a plain one, and as many rows of them.
    const int reach = kStreakReach * static_cast<int>(image.devicePixelRatio());
    std::mt19937 random(20240613U);
    std::uniform_real_distribution<double> rowShift(-0.6, 0.6);
    for (int y = 0; y < image.height(); ++y) {
        const std::vector<double> streaks = StreakRow(random, image.width(), reach);
        const double shift = rowShift(random);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* cover = mask.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            if (cover[x] == 0 || alpha == 0) {
                continue;
            }
            const double amount = std::clamp(streaks[static_cast<size_t>(x)] + shift, -1.0, 1.0);
            const int delta = static_cast<int>(amount * strength * cover[x] / 255.0);
            const auto channel = [&](int value) { return std::clamp(value + delta, 0, alpha); };
            row[x] = qRgba(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])),
                           alpha);
        }
    }
}

}  // namespace velmo::skin
