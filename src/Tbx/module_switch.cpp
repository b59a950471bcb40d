#include "Tbx/module_switch.h"

#include <thread>

#include "channel/messages.h"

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

bool WaitForEmptySlot(const MailboxStore& store, std::chrono::milliseconds bound,
                      std::chrono::milliseconds pause) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (store.Read("a").empty()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace velmo
