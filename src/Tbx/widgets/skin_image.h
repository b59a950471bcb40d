// An image control of the skin: a bitmap drawn at its own size, centred in the control's
// bounds, optionally leaving out every pixel of its bottom-left pixel's colour. On a screen of
// 1.5 or more device pixels per pixel it draws the bitmap's twice-as-dense twin (name@2x.bmp)
// where there is one, at the same size and place.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

namespace velmo {

class SkinImage : public QWidget {
    Q_OBJECT

  public:
    SkinImage(const char* name, const QString& resource, const QRect& bounds, bool keyed,
              QWidget* parent);

    // NOLINTBEGIN(readability-identifier-naming): named as Qt names a widget's properties
    // The bitmap as drawn: keyed pixels made fully transparent. Its size and key are the
    // control's in logical pixels, whichever density is drawn.
    const QImage& image() const { return image_; }
    // The twice-as-dense twin, keyed alike, or a null image where there is none. Read the first
    // time it is asked for: most screens never draw it.
    const QImage& denseImage() const;
    // Where the bitmap's top-left pixel lands inside the control.
    QPoint drawingOffset() const;
    // NOLINTEND(readability-identifier-naming)

  Q_SIGNALS:
    // NOLINTBEGIN(readability-identifier-naming): Qt's names for signals
    void pressed(Qt::MouseButton button);
    void moved(const QPoint& cursorOnScreen);
    void released(Qt::MouseButton button);
    // NOLINTEND(readability-identifier-naming)

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage image_;
    QString resource_;
    bool keyed_;
    mutable std::optional<QImage> dense_;
};

// A thumb: moves by its left edge and takes moves without a press. Only a primary-button press
// captures the mouse; after another button, moves and the release outside it do not reach it.
class ThumbImage : public SkinImage {
    Q_OBJECT

  public:
    using SkinImage::SkinImage;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool Captured(QMouseEvent* event) const;

    Qt::MouseButton pressedWith_ = Qt::NoButton;
};

}  // namespace velmo
