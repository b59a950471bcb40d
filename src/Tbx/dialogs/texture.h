// The texture dialog: image files for the five texture layers of the shown object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Tbx/dialogs/dialog_targets.h"
#include "Tbx/widgets/made_on_first_use.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

namespace velmo {

class DropList;
class FolderButton;
class OpenDialog;

class TfTexture : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfTexture(QWidget* toolbar);

    void FormCreate();
    // Each layer's browse button and list, as the table of layers connects them.
    void btnTextureClick() { Browse(lyTexture); }
    void btnLightMapClick() { Browse(lyLightMap); }
    void btnBlendMapClick() { Browse(lyBlendMap); }
    void btnDetailMapClick() { Browse(lyDetailMap); }
    void btnSphereMapClick() { Browse(lySphereMap); }
    void cbTextureCloseUp() { Resend(lyTexture); }
    void cbLightMapCloseUp() { Resend(lyLightMap); }
    void cbBlendMapCloseUp() { Resend(lyBlendMap); }
    void cbDetailMapCloseUp() { Resend(lyDetailMap); }
    void cbSphereMapChange() { Resend(lySphereMap); }
    void odMainCanClose(const QString& path);

    // NOLINTBEGIN(readability-identifier-naming): the form's own names for its fields
    // The layer the open dialog was last started for.
    TextureLayer TargetLayer = lyNone;
    // The index of the newest entry, the same in all five lists.
    std::int32_t LastAddedIndex = -1;
    // NOLINTEND(readability-identifier-naming)

  private:
    DropList* List(TextureLayer layer) const;
    void Browse(TextureLayer layer);
    void Resend(TextureLayer layer);

    // cbTexture, cbLightMap, cbBlendMap, cbDetailMap and cbSphereMap, in the order of the layers.
    std::array<DropList*, lyNone> lists_{};
    MadeOnFirstUse<OpenDialog> odMain_;
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
