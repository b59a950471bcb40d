// Which module the toolbar runs: the start of the first one, the switch from one to the next,
// and noticing that a module the toolbar started has ended. It knows no widget; what the
// toolbar's controls do around a switch is the form's part, asked for through ModuleHostForm.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Tbx/module_host/module_fate.h"
#include "Tbx/module_host/module_launcher.h"
#include "Tbx/module_host/module_switch.h"
#include "Tbx/state/toolbar_state.h"
#include "channel/mailbox_store.h"

namespace velmo {

// What the toolbar form does around a switch.
class ModuleHostForm {
  public:
    virtual ~ModuleHostForm() = default;
    // Just before the old module is released for a switch into entering.
    virtual void SwitchBegins(ModuleMode entering) = 0;
    // The new module is started and ActiveMode is the mode entered.
    virtual void SwitchDone() = 0;
    // The old module has kept its release past the bound; told once per switch, just before
    // the error box names it.
    virtual void ReleaseOverdue() = 0;
};

class ModuleHost : private SwitchHost {
  public:
    // Where the release wait's bound is read; the steady clock but in tests.
    using ReadClock = std::function<Clock::time_point()>;

    ModuleHost(ToolbarState& state, MailboxStore& store, ModuleLauncher& launcher,
               ModuleHostForm& form, ReadClock readClock = Clock::now);

    // Captures AppDir and starts fileName from its modules folder, in the toolbar's own working
    // directory.
    void StartFirst(const std::string& fileName);

    // Carries the switch that RequestedMode asks for a step further with one look at the slot,
    // never waiting; true once the new module is started and ActiveMode is RequestedMode.
    bool Switch();
    bool Switching() const { return switch_.Waiting(); }
    // Forgets a waiting switch: nothing more is written or started for it.
    void CancelSwitch() { switch_.Cancel(); }

    // The tag of the module that runs; while a switch waits, the module being released.
    const std::string& RunningTag() const;

    // Looks whether the module the start-up or a switch started (or failed to start) has ended.
    void WatchModule();

  private:
    // The one place where the end of a watched module is taken in. One that handed over leaves
    // everything as it is; one that failed is explained, and the toolbar shows the stopped
    // state in no mode, so that the next open of any kind starts another module.
    void ModuleEnded(ModuleFate fate);
    // A module that is missing gets a box that says where it was looked for and how to start
    // the toolbar so that it finds its modules.
    void RememberStarted(ModuleLaunch launch, const std::string& path);
    ModuleFate LastModuleFate() const;

    void Write(const std::string& text) override;
    void WriteAgain(const std::string& text) override;
    bool WriteIntoEmptySlot(const std::string& text) override;
    bool SlotHolds(const std::string& text) override;
    bool OldModuleRunning() override;
    void Start(const std::string& path, const std::string& workingDirectory) override;
    void ReleaseOverdue(std::string_view tag) override;
    Clock::time_point Now() override;

    ToolbarState& state_;
    MailboxStore& store_;
    ModuleLauncher& launcher_;
    ModuleHostForm& form_;
    ReadClock readClock_;
    ModuleSwitch switch_{*this};
    std::unique_ptr<StartedModule> module_;  // the last module started
    std::string modulePath_;                 // and its executable
    bool watching_ = false;
};

}  // namespace velmo
