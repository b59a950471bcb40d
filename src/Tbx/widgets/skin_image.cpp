#include "Tbx/widgets/skin_image.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace velmo {

namespace {

QImage LoadKeyed(const QString& resource, bool keyed) {
    // Read as the bitmap it is: probing for the format would load every image plugin first.
    QImageReader reader(resource, "bmp");
    reader.setAutoDetectImageFormat(false);
    // Premultiplied, the painter's own format: drawn as it is, where plain ARGB32 would go
    // through the generic blend, which hands the rows to a pool of threads made for it. A
    // bitmap's pixels are opaque and the key's become 0, the same in either format.
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!keyed || image.isNull()) {
        return image;
    }
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == key) {
                row[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return image;
}

// ":/skin/name.bmp" gives ":/skin/name@2x.bmp".
QString DenseResource(const QString& resource) {
    const qsizetype dot = resource.lastIndexOf(u'.');
    return dot < 0 ? resource + QStringLiteral("@2x")
                   : resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
}

QImage LoadDense(const QString& resource, bool keyed) {
    QImage image = LoadKeyed(DenseResource(resource), keyed);
    image.setDevicePixelRatio(2);
    return image;
}

}  // namespace

SkinImage::SkinImage(const char* name, const QString& resource, const QRect& bounds, bool keyed,
                     QWidget* parent)
    : QWidget(parent), image_(LoadKeyed(resource, keyed)), resource_(resource), keyed_(keyed) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(bounds);
    setAttribute(Qt::WA_TranslucentBackground);
}

const QImage& SkinImage::denseImage() const {
    if (!dense_) {
        dense_ = LoadDense(resource_, keyed_);
    }
    return *dense_;
}

QPoint SkinImage::drawingOffset() const {
    return {(width() - image_.width()) / 2, (height() - image_.height()) / 2};
}

void SkinImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool dense = devicePixelRatioF() >= 1.5 && !denseImage().isNull();
    painter.drawImage(drawingOffset(), dense ? denseImage() : image_);
}

void SkinImage::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed(event->button());
}

void SkinImage::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT moved(event->globalPosition().toPoint());
}

void SkinImage::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT released(event->button());
}

bool ThumbImage::Captured(QMouseEvent* event) const {
    return pressedWith_ == Qt::NoButton || pressedWith_ == Qt::LeftButton ||
           rect().contains(event->position().toPoint());
}

void ThumbImage::mousePressEvent(QMouseEvent* event) {
    if (pressedWith_ == Qt::NoButton) {
        pressedWith_ = event->button();
    }
    SkinImage::mousePressEvent(event);
}

void ThumbImage::mouseMoveEvent(QMouseEvent* event) {
    if (Captured(event)) {
        event->accept();
        // Mapped as the form maps its own origin: right from the first event, also while the
        // window's place as Qt knows it is still stale (a window manager has just placed it).
        Q_EMIT moved(mapToGlobal(event->position()).toPoint());
    }
}

void ThumbImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool captured = Captured(event);
    if (event->buttons() == Qt::NoButton) {
        pressedWith_ = Qt::NoButton;
    }
    if (captured) {
        SkinImage::mouseReleaseEvent(event);
    }
}

}  // namespace velmo
