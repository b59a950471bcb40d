#include "Tbx/dialogs/texture.h"

#include "Tbx/errors/error_sink.h"
#include "Tbx/widgets/caption_label.h"
#include "Tbx/widgets/drop_list.h"
#include "Tbx/widgets/folder_button.h"
#include "Tbx/widgets/open_dialog.h"
#include "Tbx/widgets/place.h"
#include "channel/messages.h"

namespace velmo {

namespace {

constexpr QStringView kImageFilter =
    u"All Images (*.jpg;*.jpeg;*.dds;*.png;*.tga;*.dib;*.bmp)|*.jpg;*.jpeg;*.dds;*.png;*.tga;*.dib;"
    u"*.bmp;|Jpeg Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg;|Bitmap (*.bmp)|*.bmp|Targa Image "
    u"(*.tga)|*.tga|Portable Network Graphics (*.png)|*.png|Microsift DirectDraw Surface "
    u"(*.dds)|*.dds|DIB (*.dib)|*.dib";

using Handler = void (TfTexture::*)();

// One row of the dialog, in the order of the layers.
struct LayerRow {
    const char16_t* name;  // the part after "lb", "cb" and "btn"
    const char* caption;   // the Russian source text of its translation
    int labelWidth;
    int buttonX;
    Handler browse;  // the button's
    Handler pick;    // the list's
};

constexpr std::array<LayerRow, lyNone> kRows = {{
    {u"Texture", QT_TRANSLATE_NOOP("velmo::TfTexture", "Основная текстура"), 127, 296,
     &TfTexture::btnTextureClick, &TfTexture::cbTextureCloseUp},
    {u"LightMap", QT_TRANSLATE_NOOP("velmo::TfTexture", "Текстура света"), 129, 295,
     &TfTexture::btnLightMapClick, &TfTexture::cbLightMapCloseUp},
    {u"BlendMap", QT_TRANSLATE_NOOP("velmo::TfTexture", "Текстура смешения"), 129, 295,
     &TfTexture::btnBlendMapClick, &TfTexture::cbBlendMapCloseUp},
    {u"DetailMap", QT_TRANSLATE_NOOP("velmo::TfTexture", "Текстура деталей"), 129, 295,
     &TfTexture::btnDetailMapClick, &TfTexture::cbDetailMapCloseUp},
    {u"SphereMap", QT_TRANSLATE_NOOP("velmo::TfTexture", "Текстура отражения"), 137, 295,
     &TfTexture::btnSphereMapClick, &TfTexture::cbSphereMapChange},
}};

constexpr int kFirstRowY = 8;
constexpr int kRowPitch = 24;

}  // namespace

TfTexture::TfTexture(QWidget* toolbar)
    : ToolWindow(tr("Текстурирование"), QSize(344, 130), toolbar) {
    std::array<FolderButton*, lyNone> buttons{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const LayerRow& row = kRows[i];
        const QString name = QString::fromUtf16(row.name);
        const int y = kFirstRowY + int(i) * kRowPitch;
        Place(new CaptionLabel(tr(row.caption), this), QStringLiteral("lb") + name, 8, y,
              row.labelWidth, 16);
        lists_[i] = Place(new DropList(this), QStringLiteral("cb") + name, 144, y, 145, 21);
        buttons[i] =
            Place(new FolderButton(this), QStringLiteral("btn") + name, row.buttonX, y, 41, 20);
    }
    // Row by row from the top, the list before its button.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        setTabOrder(lists_[i], buttons[i]);
        if (i + 1 < kRows.size()) {
            setTabOrder(buttons[i], lists_[i + 1]);
        }
    }
    odMain_ = MadeOnFirstUse<OpenDialog>([this] {
        auto* dialog = new OpenDialog(kImageFilter.toString(), this);
        dialog->setObjectName(QStringLiteral("odMain"));
        ConnectHandler(dialog, &OpenDialog::fileConfirmed, this, &TfTexture::odMainCanClose);
        return dialog;
    });

    for (std::size_t i = 0; i < kRows.size(); ++i) {
        ConnectHandler(buttons[i], &QPushButton::clicked, this, kRows[i].browse);
        if (i == lySphereMap) {
            // Every selection the program makes is quiet, so a change here is the user's.
            ConnectHandler(lists_[i], &QComboBox::currentIndexChanged, this, kRows[i].pick);
        } else {
            ConnectHandler(lists_[i], &DropList::closeUp, this, kRows[i].pick);
        }
    }

    FormCreate();
}

void TfTexture::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    TargetLayer = lyNone;
    LastAddedIndex = -1;
}

DropList* TfTexture::List(TextureLayer layer) const {
    return lists_.at(layer);
}

void TfTexture::Browse(TextureLayer layer) {
    TargetLayer = layer;
    odMain_.Get()->Run();
}

void TfTexture::odMainCanClose(const QString& path) {
    if (TargetLayer == lyNone) {
        return;
    }
    for (DropList* list : lists_) {
        list->AppendQuietly(path);
    }
    ++LastAddedIndex;
    DropList* target = List(TargetLayer);
    target->SelectQuietly(LastAddedIndex);
    store_->Write(TextureMessage(TextureLayerProperty(TargetLayer),
                                 target->itemText(LastAddedIndex).toStdString()));
}

void TfTexture::Resend(TextureLayer layer) {
    const DropList* list = List(layer);
    if (list->currentIndex() < 0) {
        return;
    }
    store_->Write(TextureMessage(TextureLayerProperty(layer), list->currentText().toStdString()));
}

}  // namespace velmo
