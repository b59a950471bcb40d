// The effects dialog: the shader effect file of the shown object.
#pragma once

#include <cstdint>
#include <memory>

#include "Tbx/widgets/made_on_first_use.h"
#include "Tbx/widgets/tool_window.h"
#include "channel/mailbox_store.h"

class QTableWidget;

namespace velmo {

class DropList;
class FolderButton;
class OpenDialog;

class TfFX : public ToolWindow {
    Q_OBJECT

  public:
    explicit TfFX(QWidget* toolbar);

    void FormCreate();
    void btnEffectClick();
    void odEffectCanClose(const QString& path);
    void cbEffectCloseUp();

    // NOLINTBEGIN(readability-identifier-naming): the form's own names for its fields
    // The index of the newest entry of cbEffect_.
    std::int32_t LastAddedIndex = -1;
    // NOLINTEND(readability-identifier-naming)

  private:
    DropList* cbEffect_ = nullptr;
    FolderButton* btnEffect_ = nullptr;
    QTableWidget* vleEffect_ = nullptr;
    MadeOnFirstUse<OpenDialog> odEffect_;
    std::unique_ptr<MailboxStore> store_;
};

}  // namespace velmo
