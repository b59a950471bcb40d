#include "Tbx/dialogs/fx.h"

#include <QHeaderView>
#include <QTableWidget>

#include "Tbx/errors/error_sink.h"
#include "Tbx/widgets/caption_label.h"
#include "Tbx/widgets/drop_list.h"
#include "Tbx/widgets/folder_button.h"
#include "Tbx/widgets/open_dialog.h"
#include "Tbx/widgets/place.h"
#include "channel/messages.h"

namespace velmo {

namespace {

constexpr QStringView kEffectFilter =
    u"All Effects (*.fx;*.psh)|*.fx;*.psh;|DirectX Effects (*.fx)|*.fx|Pixel Shaders (*.psh)|*.psh";

constexpr int kConstantRows = 6;
constexpr int kKeyColumnWidth = 77;
constexpr int kRowHeight = 18;

// The constants table: six preset rows whose keys are fixed and whose values the user may edit;
// nothing in the program reads them.
QTableWidget* MakeConstantsTable(QWidget* parent) {
    auto* table = new QTableWidget(kConstantRows, 2, parent);
    table->setHorizontalHeaderLabels({TfFX::tr("Константа"), TfFX::tr("Значение")});
    for (int row = 0; row < kConstantRows; ++row) {
        const QString number = QString::number(row + 1);
        auto* key = new QTableWidgetItem(TfFX::tr("Константа %1").arg(number));
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, 0, key);
        table->setItem(row, 1, new QTableWidgetItem(TfFX::tr("Значение %1").arg(number)));
    }
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, kKeyColumnWidth);
    QPalette face = table->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    table->setPalette(face);
    return table;
}

}  // namespace

TfFX::TfFX(QWidget* toolbar) : ToolWindow(tr("Эффекты"), QSize(179, 154), toolbar) {
    Place(new CaptionLabel(tr("Текущий эффект"), this), QStringLiteral("lbEffect"), 8, 8, 112, 16);
    btnEffect_ = Place(new FolderButton(this), QStringLiteral("btnEffect"), 128, 8, 41, 20);
    cbEffect_ = Place(new DropList(this), QStringLiteral("cbEffect"), 8, 32, 162, 21);
    // The window has a fixed size, so the table fills the rest of it down to the bottom edge.
    vleEffect_ = Place(MakeConstantsTable(this), QStringLiteral("vleEffect"), 0, 56, 179, 98);
    odEffect_ = MadeOnFirstUse<OpenDialog>([this] {
        auto* dialog = new OpenDialog(kEffectFilter.toString(), this);
        dialog->setObjectName(QStringLiteral("odEffect"));
        ConnectHandler(dialog, &OpenDialog::fileConfirmed, this, &TfFX::odEffectCanClose);
        return dialog;
    });

    setTabOrder(cbEffect_, btnEffect_);
    setTabOrder(btnEffect_, vleEffect_);

    ConnectHandler(btnEffect_, &QPushButton::clicked, this, &TfFX::btnEffectClick);
    ConnectHandler(cbEffect_, &DropList::closeUp, this, &TfFX::cbEffectCloseUp);

    FormCreate();
}

void TfFX::FormCreate() {
    store_ = std::make_unique<MailboxStore>();
    store_->Open();
    LastAddedIndex = -1;
}

void TfFX::btnEffectClick() {
    odEffect_.Get()->Run();
}

void TfFX::odEffectCanClose(const QString& path) {
    cbEffect_->AppendQuietly(path);
    ++LastAddedIndex;
    cbEffect_->SelectQuietly(LastAddedIndex);
    store_->Write(EffectLoadMessage(cbEffect_->itemText(LastAddedIndex).toStdString()));
}

void TfFX::cbEffectCloseUp() {
    if (cbEffect_->currentIndex() < 0) {
        return;
    }
    store_->Write(EffectResendMessage(cbEffect_->currentText().toStdString()));
}

}  // namespace velmo
