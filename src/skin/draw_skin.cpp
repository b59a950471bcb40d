// draw_skin: paints the toolbar's five skin bitmaps into a folder, or previews a folder's skin.
//   draw_skin <folder>                    writes background.bmp, filename.bmp, slider.bmp,
//                                         volume.bmp and strip3d.bmp, and the application
//                                         icon as icon-48.png and icon-128.png
//   draw_skin --preview <out.png> <folder>  saves the window as the bitmaps make it look
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "skin/bmp_writer.h"
#include "skin/icon_art.h"
#include "skin/skin_art.h"
#include "skin/skin_preview.h"

namespace {

using namespace Qt::StringLiterals;
using velmo::skin::WriteBmp24;

struct Bitmap {
    const char* file;
    QImage (*draw)();
};

const Bitmap kBitmaps[] = {
    {"background.bmp", velmo::skin::DrawBackground},
    {"filename.bmp", velmo::skin::DrawFileNamePlate},
    {"slider.bmp", velmo::skin::DrawSeekThumb},
    {"volume.bmp", velmo::skin::DrawVolumeThumb},
    {"strip3d.bmp", velmo::skin::DrawStrip3D},
};

struct Icon {
    const char* file;
    int size;
};

// The sizes the desktop's icon theme takes as bitmaps; icon.svg beside them is the scalable one.
const Icon kIcons[] = {{"icon-48.png", 48}, {"icon-128.png", 128}};

int Fail(const QString& what) {
    std::fprintf(stderr, "draw_skin: %s\n", what.toLocal8Bit().constData());
    return 1;
}

int DrawAll(const QString& folder) {
    for (const Bitmap& bitmap : kBitmaps) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(bitmap.file));
        if (!WriteBmp24(bitmap.draw(), path)) {
            return Fail(u"cannot write "_s + path);
        }
    }
    for (const Icon& icon : kIcons) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(icon.file));
        if (!velmo::skin::DrawIcon(icon.size).save(path, "PNG")) {
            return Fail(u"cannot write "_s + path);
        }
    }
    return 0;
}

int Preview(const QString& png, const QString& folder) {
    const QImage window = velmo::skin::ComposePreview(folder);
    if (window.isNull()) {
        return Fail(u"cannot read the bitmaps in "_s + folder);
    }
    if (!window.save(png, "PNG")) {
        return Fail(u"cannot write "_s + png);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2) {
        return DrawAll(QString::fromLocal8Bit(argv[1]));
    }
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == u"--preview") {
        return Preview(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    std::fprintf(stderr,
                 "usage: draw_skin <folder>\n       draw_skin --preview <out.png> <folder>\n");
    return 2;
}
