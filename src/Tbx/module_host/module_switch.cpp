#include "Tbx/module_host/module_switch.h"

#include <utility>

#include "channel/fields.h"
#include "channel/messages.h"
#include "platform/module_start.h"

namespace velmo {

std::vector<std::string> ReleaseMessagesFor(ModuleMode active) {
    std::vector<std::string> messages;
    if (active == mmAudio || active == mmNone) {
        messages.push_back(WindowFreeMessage(kTagPlayer));
    }
    if (active == mmVideo || active == mmNone) {
        messages.push_back(WindowFreeMessage(kTagPlayer));
    }
    if (active == mm3D) {
        messages.push_back(WindowFreeMessage(kTag3D));
    }
    if (active == mmImage) {
        messages.push_back(WindowFreeMessage(kTagImage));
    }
    return messages;
}

std::string ModuleExecutableFor(ModuleMode requested, std::string_view tag) {
    return requested == mm3D ? std::string("Hux.exe") : std::string(tag) + ".exe";
}

bool WriteIntoEmptySlot(MailboxStore& store, const std::string& text) {
    return store.WriteIfHolds("", text, "a");
}

void ModuleSwitch::Begin(SwitchOrder order) {
    const std::vector<std::string> releases = ReleaseMessagesFor(order.leaving);
    released_ = releasedBefore_ == order.leaving;
    releasedBefore_.reset();
    std::string previous;
    for (const std::string& release : releases) {
        if (!released_) {
            release == previous ? host_.WriteAgain(release) : host_.Write(release);
        }
        previous = release;
    }
    lastRelease_ = releases.back();
    std::string last = lastRelease_;
    releasedTag_ = CutField(last, '.');
    order_ = std::move(order);
    deadline_ = host_.Now() + kReleaseWaitBound;
    overdueTold_ = false;
}

void ModuleSwitch::Cancel() {
    if (order_ && (released_ || !host_.SlotHolds(lastRelease_))) {
        releasedBefore_ = order_->leaving;
    }
    order_.reset();
}

bool ModuleSwitch::Continue() {
    if (!order_) {
        return false;
    }
    const std::string open = FileOpenMessage(order_->tag, order_->filePath);
    // A module that failed never takes its release: the open goes out over it at once.
    if (!released_ && host_.OldModuleRunning()) {
        if (!host_.WriteIntoEmptySlot(open)) {
            if (!overdueTold_ && host_.Now() >= deadline_) {
                overdueTold_ = true;
                host_.ReleaseOverdue(releasedTag_);
            }
            return false;
        }
    } else {
        host_.Write(open);
    }
    const std::string folder = ModulesFolder(order_->appDir);
    const std::string executable = ModuleExecutableFor(order_->entering, order_->tag);
    order_.reset();
    host_.Start(folder + executable, folder);
    return true;
}

}  // namespace velmo
