// Creating the toolbar, its start-up, its shape and its exit.
#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "Tbx/errors/error_sink.h"
#include "Tbx/input_hold.h"
#include "Tbx/main.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/skin_image.h"
#include "base/error.h"
#include "channel/messages.h"
#include "runtime/toolbar_frame.h"

namespace velmo {

namespace {

constexpr int kControlInterval = 33;

}  // namespace

TfTbx::TfTbx(std::unique_ptr<WaveOut> waveOut) : waveOut_(std::move(waveOut)) {
    setWindowTitle(QStringLiteral("Velmo ToolBar"));
    // Where the desktop names the application (a taskbar button, a window list) it says "Velmo".
    setWindowIconText(QStringLiteral("Velmo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(337, 244);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    inputHold_ = new InputHold(this);
    CreateControls();
    ConnectHandlers();
    UpdateShape();

    tmControl_ = new QTimer(this);
    tmControl_->setObjectName(QStringLiteral("tmControl"));
    tmControl_->setInterval(kControlInterval);
    ConnectHandler(tmControl_, &QTimer::timeout, this, &TfTbx::tmControlTimer);
    tmControl_->start();

    // Placed before the first module starts, so that the module learns where the toolbar is.
    PlaceOnScreen();
    FormCreate();
}

TfTbx::~TfTbx() = default;

void TfTbx::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    ModuleHostForm& hostForm = *this;
    modules_ = std::make_unique<ModuleHost>(state_, *store_, launcher_, hostForm);
    // An earlier run may have left a message behind; nobody must take it now. A slot that
    // cannot be cleared is reported, but the toolbar still comes up with its module.
    try {
        store_->Write("");
    } catch (const Error& error) {
        ReportError(QString::fromStdString(error.what()));
    }
    state_.RequestedMode = mmNone;
    state_.ActiveMode = mmNone;
    state_.RepeatOn = true;
    state_.Muted = false;
    state_.ModuleTag = std::string(kTagPlayer);
    ModuleExecute("Kvo.exe");
}

void TfTbx::ModuleExecute(const std::string& fileName) {
    modules_->StartFirst(fileName);
}

void TfTbx::lbExitClick() {
    store_->Write(WindowFreeMessage(modules_->RunningTag()));
    QApplication::quit();
}

void TfTbx::lbMinimizeClick() {
    // The whole application goes to the taskbar: the toolbar and every open tool window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->showMinimized();
        }
    }
}

void TfTbx::showEvent(QShowEvent* event) {
    PlaceOnScreen();
    QWidget::showEvent(event);
    frameFile_.Write();
}

void TfTbx::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    frameFile_.Moved();
}

void TfTbx::PlaceOnScreen() {
    if (!placed_ && screen() != nullptr) {
        QRect frame = rect();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
        placed_ = true;
    }
}

ExtraEnvironment TfTbx::FrameHint() {
    const QRect frame = frameGeometry();
    ExtraEnvironment hint{std::string(kToolbarFrameVariable) + '=' +
                          ToolbarFrameText({frame.x(), frame.y(), frame.width(), frame.height()})};
    if (!frameFile_.Path().isEmpty()) {
        frameFile_.Write();
        hint.push_back(std::string(kToolbarFrameFileVariable) + '=' +
                       frameFile_.Path().toStdString());
    }
    return hint;
}

void TfTbx::UpdateShape() {
    QImage composed(size(), QImage::Format_RGB32);
    composed.fill(Qt::black);
    {
        QPainter painter(&composed);
        for (const SkinImage* image : {imgBackground_, imgFileName_, img3D_}) {
            if (image->isVisibleTo(this)) {
                painter.drawImage(image->pos() + image->drawingOffset(), image->image());
            }
        }
    }
    // Black is the see-through key: those pixels are neither drawn nor take the mouse.
    const QImage opaque = composed.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor);
    setMask(QRegion(QBitmap::fromImage(opaque)));
}

bool TfTbx::TakesInput(const QWidget* control) const {
    return !inputHold_->Holds(control);
}

GlyphLabel* TfTbx::Label(const char* name) const {
    return findChild<GlyphLabel*>(QString::fromLatin1(name));
}

void TfTbx::ReadReg(const std::string& message) {
    ReadStatus(state_, *store_, *this, message);
}

void TfTbx::Execute() {
    ExecuteStatus(state_, *store_, *this);
}

void TfTbx::EnablePlayAndStop() {
    lbPlay_->setEnabled(true);
    lbStop_->setEnabled(true);
}

void TfTbx::DisablePlayAndStop() {
    lbPlay_->setEnabled(false);
    lbStop_->setEnabled(false);
}

void TfTbx::SetSeekThumbLeft(int left) {
    SetThumbLeft(imgSlider_, left);
}

void TfTbx::SetThumbLeft(SkinImage* thumb, int left) {
    thumb->move(left, thumb->y());
}

}  // namespace velmo
