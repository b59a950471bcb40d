#include "Tbx/widgets/folder_button.h"

#include <QPainter>
#include <QPainterPath>

namespace velmo {

namespace {

constexpr int kPictureSize = 16;

QPixmap OpenFolderPicture() {
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline(128, 96, 0);

    // The back of the folder with its tab.
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7, 5);
    back.lineTo(12.5, 5);
    back.lineTo(12.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    painter.setPen(QPen(outline, 1));
    painter.setBrush(QColor(230, 190, 70));
    painter.drawPath(back);

    // The front flap, tilted open towards the viewer.
    QPainterPath flap;
    flap.moveTo(1.5, 13.5);
    flap.lineTo(4.5, 7.5);
    flap.lineTo(15, 7.5);
    flap.lineTo(12.5, 13.5);
    flap.closeSubpath();
    painter.setBrush(QColor(255, 225, 120));
    painter.drawPath(flap);
    return picture;
}

}  // namespace

FolderButton::FolderButton(QWidget* parent) : QPushButton(parent) {
    setIcon(QIcon(OpenFolderPicture()));
    setIconSize(QSize(kPictureSize, kPictureSize));
}

}  // namespace velmo
