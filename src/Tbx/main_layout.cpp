// The toolbar's controls in drawing order, bottom to top, and the handlers they call.
#include "Tbx/errors/error_sink.h"
#include "Tbx/label_layout.h"
#include "Tbx/main.h"
#include "Tbx/natural_order.h"
#include "Tbx/widgets/glyph_label.h"
#include "Tbx/widgets/open_dialog.h"
#include "Tbx/widgets/skin_image.h"

namespace velmo {

namespace {

const QString kOpenFilter = QStringLiteral(
    "All files (Video, Audio, 3D, Images)|"
    "*.avi;*.wmv;*.mpg;*.mpeg;*.bmp;*.jpg;*.jpeg;*.ico;*.gif;*.tga;*.dib;*.dds;*.wmf;*.wav;*.wave;"
    "*.mp3;*.ogg;*.mid;*.midi;*.aiff;*.wma;*.3ds;*.x;*.xof;*.bsp|"
    "All video (*.avi;*.wmv;*.mpg;*.mpeg)|*.avi;*.wmv;*.mpg;*.mpeg|"
    "All image (*.bmp;*.jpg;*.jpeg;*.ico;*.gif;*.tga;*.dib;*.dds;*.wmf)|"
    "*.bmp;*.jpg;*.jpeg;*.ico;*.gif;*.tga;*.dib;*.dds;*.wmf|"
    "All audio (*.wav;*.wave;*.mp3;*.ogg;*.mid;*.midi;*.aiff;*.wma)|"
    "*.wav;*.wave;*.mp3;*.ogg;*.mid;*.midi;*.aiff;*.wma|"
    "All 3D (*.3ds;*.x;*.xof;*.bsp)|*.3ds;*.x;*.xof;*.bsp");

// A label as the toolbar's table defines it: the style it paints with, and its place, state and
// hint on the form.
GlyphLabel* AddLabel(const LabelSpec& definition, QWidget* parent) {
    auto* label = new GlyphLabel({QString::fromUtf16(definition.caption), definition.font,
                                  definition.pixelSize, definition.bold, definition.startColor},
                                 parent);
    label->setObjectName(QString::fromLatin1(definition.name));
    label->setGeometry(definition.bounds);
    label->setEnabled(definition.enabled);
    label->setVisible(definition.visible);
    label->setHint(TfTbx::tr(definition.hint));
    return label;
}

}  // namespace

void TfTbx::CreateControls() {
    imgBackground_ = new SkinImage("imgBackground", QStringLiteral(":/skin/background.bmp"), rect(),
                                   false, this);
    const auto labels = ToolbarLabels();
    auto addLabel = [&](std::size_t index) {
        GlyphLabel* label = AddLabel(labels[index], imgBackground_);
        ConnectHover(label, labels[index]);
        return label;
    };
    // The labels up to lbVolume lie on the skin; the plate, the thumbs and the strip come above
    // them, and the strip's four buttons on top.
    GlyphLabel** const lower[] = {&lbPlay_,    &lbStop_, &lbLast_,     &lbNext_,
                                  &lbOpen_,    &lbExit_, &lbMinimize_, &lbMaximize_,
                                  &lbOptions_, &lbSave_, &lbRepeat_,   &lbVolume_};
    std::size_t next = 0;
    for (GlyphLabel** label : lower) {
        *label = addLabel(next++);
    }
    imgFileName_ = new SkinImage("imgFileName", QStringLiteral(":/skin/filename.bmp"),
                                 QRect(0, -4, 337, 77), false, imgBackground_);
    imgFileName_->hide();
    lbFilename_ = addLabel(next++);

    imgSlider_ = new ThumbImage("imgSlider", QStringLiteral(":/skin/slider.bmp"),
                                QRect(46, 78, 28, 15), true, imgBackground_);
    imgSlider_->setEnabled(false);
    imgSlider_->hide();
    imgVolume_ = new ThumbImage("imgVolume", QStringLiteral(":/skin/volume.bmp"),
                                QRect(140, 150, 10, 20), true, imgBackground_);
    imgVolume_->setEnabled(false);
    imgVolume_->setToolTip(tr("Громкость"));
    for (SkinImage* thumb : {imgSlider_, imgVolume_}) {
        thumb->setMouseTracking(true);
    }
    img3D_ = new SkinImage("img3D", QStringLiteral(":/skin/strip3d.bmp"), QRect(0, 176, 337, 36),
                           true, imgBackground_);
    img3D_->hide();

    GlyphLabel** const upper[] = {&lbVisual_, &lbFX_, &lbTexture_, &lbEnv_};
    for (GlyphLabel** label : upper) {
        *label = addLabel(next++);
    }
    odOpen_ = MadeOnFirstUse<OpenDialog>([this] {
        auto* dialog = new OpenDialog(kOpenFilter, this, OpenDialog::FilterOnReturn::kFirst,
                                      OpenDialog::Files::kSeveral);
        dialog->setObjectName(QStringLiteral("odOpen"));
        dialog->setSizeGripEnabled(true);
        // Files picked together play in the order of their names, whatever the order of the
        // clicks that picked them.
        connect(dialog, &OpenDialog::filesConfirmed, this, [this](const QStringList& paths) {
            RunReporting([&] { OpenFiles(InNaturalOrder(paths)); });
        });
        return dialog;
    });
}

void TfTbx::ConnectHover(GlyphLabel* label, const LabelSpec& definition) {
    if (!definition.hovers) {
        return;
    }
    connect(label, &GlyphLabel::mouseEntered, this,
            [label, &definition] { label->setColor(definition.enterColor); });
    connect(label, &GlyphLabel::mouseLeft, this,
            [this, label, &definition] { label->setColor(LeaveColorOf(definition, state_)); });
}

void TfTbx::ConnectHandlers() {
    const std::pair<GlyphLabel*, void (TfTbx::*)()> clicks[] = {
        {lbPlay_, &TfTbx::lbPlayClick},         {lbStop_, &TfTbx::lbStopClick},
        {lbLast_, &TfTbx::lbLastClick},         {lbNext_, &TfTbx::lbNextClick},
        {lbOpen_, &TfTbx::lbOpenClick},         {lbExit_, &TfTbx::lbExitClick},
        {lbMinimize_, &TfTbx::lbMinimizeClick}, {lbOptions_, &TfTbx::lbOptionsClick},
        {lbSave_, &TfTbx::lbSaveClick},         {lbRepeat_, &TfTbx::lbRepeatClick},
        {lbVolume_, &TfTbx::lbVolumeClick},     {lbVisual_, &TfTbx::lbVisualClick},
        {lbTexture_, &TfTbx::lbTextureClick},   {lbFX_, &TfTbx::lbFXClick},
        {lbEnv_, &TfTbx::lbEnvClick},
    };
    for (const auto& [label, handler] : clicks) {
        ConnectHandler(label, &GlyphLabel::clicked, this, handler);
    }

    ConnectHandler(imgBackground_, &SkinImage::pressed, this, &TfTbx::imgBackgroundMouseDown);
    ConnectHandler(imgBackground_, &SkinImage::released, this, &TfTbx::imgBackgroundMouseUp);
    ConnectHandler(imgBackground_, &SkinImage::moved, this, &TfTbx::imgBackgroundMouseMove);
    ConnectHandler(imgSlider_, &SkinImage::pressed, this, &TfTbx::imgSliderMouseDown);
    ConnectHandler(imgSlider_, &SkinImage::moved, this, &TfTbx::imgSliderMouseMove);
    ConnectHandler(imgSlider_, &SkinImage::released, this, &TfTbx::imgSliderMouseUp);
    ConnectHandler(imgVolume_, &SkinImage::pressed, this, &TfTbx::imgVolumeMouseDown);
    ConnectHandler(imgVolume_, &SkinImage::moved, this, &TfTbx::imgVolumeMouseMove);
    ConnectHandler(imgVolume_, &SkinImage::released, this, &TfTbx::imgVolumeMouseUp);
}

}  // namespace velmo
