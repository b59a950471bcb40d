// bench-floor: a bare Qt window of the toolbar's size whose 33 ms timer reads the mailbox file
// with plain system calls and empties it when it holds a message for Tbx. What the toolbar
// costs beyond this is the toolbar's own. With --glyph-label the window also shows one glyph in
// the toolbar's symbol fonts, so that finding and matching those fonts is part of the floor.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string SlotPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return std::string(config != nullptr ? config : "") + "/Ulvo/Velmo/coma";
}

void Poll(const std::string& path, const std::string& temp) {
    char text[4096];
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return;
    }
    const ssize_t got = ::read(fd, text, sizeof text);
    ::close(fd);
    if (got >= 4 && std::memcmp(text, "Tbx.", 4) == 0) {
        const int empty = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (empty >= 0) {
            ::close(empty);
            ::rename(temp.c_str(), path.c_str());
        }
    }
}

// The play glyph as the toolbar draws it: Webdings' "4" where the font is installed, else the
// same symbol from the fallback symbol fonts.
class GlyphLabel : public QWidget {
  public:
    explicit GlyphLabel(QWidget* parent)
        : QWidget(parent), installed_(QFontDatabase::hasFamily(QStringLiteral("Webdings"))) {
        setGeometry(51, 116, 41, 41);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QFont font;
        font.setFamilies(
            installed_
                ? QStringList{QStringLiteral("Webdings")}
                : QStringList{QStringLiteral("Symbola"), QStringLiteral("Noto Sans Symbols2"),
                              QStringLiteral("Noto Sans Symbols"), QStringLiteral("DejaVu Sans")});
        font.setPixelSize(installed_ ? 32 : 25);
        QPainter painter(this);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter,
                         installed_ ? QStringLiteral("4") : QString(QChar(0x25B6)));
    }

  private:
    bool installed_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool withLabel = argc > 1 && std::strcmp(argv[1], "--glyph-label") == 0;
    const std::string path = SlotPath();
    const std::string temp = path + ".floor";

    QWidget window;
    window.setWindowTitle(QStringLiteral("velmo-bench-floor"));
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(337, 244);
    if (withLabel) {
        new GlyphLabel(&window);
    }
    QTimer poll;
    poll.setInterval(33);
    QObject::connect(&poll, &QTimer::timeout, [&] { Poll(path, temp); });
    poll.start();
    window.show();
    return app.exec();
}
