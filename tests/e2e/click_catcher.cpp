// A plain window for the end-to-end suite to lay beneath the toolbar: it notes every mouse
// press that reaches it as one "x y" line, in screen pixels, in the file it is given.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class ClickCatcher : public QWidget {
  public:
    explicit ClickCatcher(const QString& path) : presses_(path) {
        setWindowTitle(QStringLiteral("velmo-e2e-click-catcher"));
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QPalette grey = palette();
        grey.setColor(QPalette::Window, QColor(90, 90, 90));
        setPalette(grey);
        setAutoFillBackground(true);
        // Unbuffered: the suite reads the file while the window runs.
        presses_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->globalPosition().toPoint();
        presses_.write(QStringLiteral("%1 %2\n").arg(at.x()).arg(at.y()).toUtf8());
    }

  private:
    QFile presses_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fputs("usage: e2e-click-catcher PRESSES-FILE X Y WIDTH HEIGHT\n", stderr);
        return 2;
    }
    ClickCatcher catcher(QString::fromLocal8Bit(argv[1]));
    catcher.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                        std::atoi(argv[5]));
    catcher.show();
    return app.exec();
}
