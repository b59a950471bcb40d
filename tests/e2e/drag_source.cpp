// Another program to drag from, for the end-to-end suite: a small window that starts a drag of
// one local file, or of a text, with the drop actions it is given, as soon as the mouse presses
// on it; it prints what the drop target answered ("copy", "link", "move" or "refused") and keeps
// running, as a file manager does, so that the target can still fetch the dropped data.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

Qt::DropActions ActionsOf(const QString& names) {
    Qt::DropActions actions;
    for (const QString& name : names.split(u',')) {
        actions |= name == QStringLiteral("copy")   ? Qt::CopyAction
                   : name == QStringLiteral("link") ? Qt::LinkAction
                   : name == QStringLiteral("move") ? Qt::MoveAction
                                                    : Qt::IgnoreAction;
    }
    return actions;
}

const char* NameOf(Qt::DropAction action) {
    switch (action) {
        case Qt::CopyAction:
            return "copy";
        case Qt::LinkAction:
            return "link";
        case Qt::MoveAction:
            return "move";
        default:
            return "refused";
    }
}

class DragSource : public QWidget {
  public:
    DragSource(Qt::DropActions actions, bool asText, QString what)
        : actions_(actions), asText_(asText), what_(std::move(what)) {
        setWindowTitle(QStringLiteral("velmo-e2e-drag-source"));
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QPalette blue = palette();
        blue.setColor(QPalette::Window, QColor(40, 60, 160));
        setPalette(blue);
        setAutoFillBackground(true);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* dragged = new QMimeData;
        if (asText_) {
            dragged->setText(what_);
        } else {
            dragged->setUrls({QUrl::fromLocalFile(what_)});
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(dragged);
        // The first of the actions is the one proposed, as a file manager proposes a move.
        const Qt::DropAction proposed = actions_.testFlag(Qt::MoveAction)   ? Qt::MoveAction
                                        : actions_.testFlag(Qt::CopyAction) ? Qt::CopyAction
                                                                            : Qt::LinkAction;
        const Qt::DropAction result = drag->exec(actions_, proposed);
        std::printf("%s\n", NameOf(result));
        std::fflush(stdout);
    }

  private:
    Qt::DropActions actions_;
    bool asText_;
    QString what_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5 || (std::string_view(argv[2]) != "file" && std::string_view(argv[2]) != "text")) {
        std::fputs(
            "usage: e2e-drag-source ACTIONS file|text PATH-OR-TEXT X,Y\n"
            "  ACTIONS: copy, link and move, joined by commas\n",
            stderr);
        return 2;
    }
    DragSource source(ActionsOf(QString::fromLocal8Bit(argv[1])),
                      std::string_view(argv[2]) == "text", QString::fromLocal8Bit(argv[3]));
    const QStringList place = QString::fromLocal8Bit(argv[4]).split(u',');
    source.setGeometry(place.value(0).toInt(), place.value(1).toInt(), 80, 60);
    source.show();
    return app.exec();
}
