// draw_skin: paints the toolbar's five skin bitmaps into a folder, or previews a folder's skin.
//   draw_skin <folder>                    writes background.bmp, filename.bmp, slider.bmp,
//                                         volume.bmp and strip3d.bmp, each at twice the size
//                                         beside it (background@2x.bmp...), and the
//                                         application icon as icon-48.png and icon-128.png
//   draw_skin --preview <out.png> <folder>  saves the window as the bitmaps make it look
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <utility>

#include "skin/bmp_writer.h"
#include "skin/icon_art.h"
#include "skin/keyed_layer.h"
#include "skin/skin_art.h"
#include "skin/skin_preview.h"

namespace {

using namespace Qt::StringLiterals;
using velmo::skin::WriteBmp24;

using velmo::skin::FlattenOnKey;
using velmo::skin::FlattenOnKeyLike;

struct Bitmap {
    const char* name;
    QImage (*draw)(int scale);
    Qt::GlobalColor key;
};

const Bitmap kBitmaps[] = {
    {"background", velmo::skin::DrawBackground, Qt::black},
    {"filename", velmo::skin::DrawFileNamePlate, Qt::black},
    {"slider", velmo::skin::DrawSeekThumb, Qt::white},
    {"volume", velmo::skin::DrawVolumeThumb, Qt::white},
    {"strip3d", velmo::skin::DrawStrip3D, Qt::white},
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
        const QImage plain = FlattenOnKey(bitmap.draw(1), bitmap.key);
        const QImage dense = FlattenOnKeyLike(bitmap.draw(2), bitmap.key, plain);
        const QString name = QString::fromLatin1(bitmap.name);
        for (const auto& [image, suffix] : {std::pair{&plain, u".bmp"_s}, {&dense, u"@2x.bmp"_s}}) {
            const QString path = QDir(folder).filePath(name + suffix);
            if (!WriteBmp24(*image, path)) {
                return Fail(u"cannot write "_s + path);
            }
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
