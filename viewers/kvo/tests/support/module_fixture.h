// Test support: a fresh slot, a running module and media in a folder with an awkward name.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "channel/messages.h"
#include "support/media.h"
#include "support/module_run.h"
#include "support/temp_folder.h"
#include "support/toolbar_side.h"

namespace kvo::testing {

class KvoModule : public ::testing::Test {
  protected:
    KvoModule() : KvoModule({"VELMO_KVO_TEST_OUTPUTS=null"}) {}
    explicit KvoModule(const std::vector<std::string>& environment,
                       std::vector<std::string> launcher = {})
        : module_(folder_.path(), environment, std::move(launcher)) {}

    TempFolder folder_;
    ToolbarSide toolbar_{folder_.path()};
    ModuleRun module_;

    std::filesystem::path Wav(const std::string& name, milliseconds duration) const {
        const auto file = folder_.path() / name;
        WriteSineWav(file, duration);
        return file;
    }

    // Sends a command and waits until the module has taken it.
    void Command(const std::string& message) {
        toolbar_.Send(message);
        ASSERT_TRUE(toolbar_.WaitTaken(message)) << message;
    }
    void Open(const std::filesystem::path& file) {
        Command(velmo::FileOpenMessage(velmo::kTagPlayer, file.string()));
    }

    // Opens the file and waits for its length report.
    int OpenForLength(const std::filesystem::path& file) {
        Open(file);
        const auto length = toolbar_.WaitFor("Length", milliseconds(5000));
        EXPECT_TRUE(length) << file << "\n" << module_.ErrorOutput();
        return length ? length->Milliseconds() : -1;
    }

    // The second position report from now on: the first may have waited while a command was in
    // the slot and tell the time before it.
    int SettledPosition() {
        toolbar_.WaitFor(IsPosition, milliseconds(3000));
        const auto position = toolbar_.WaitFor(IsPosition, milliseconds(3000));
        EXPECT_TRUE(position) << "no position reports";
        return position ? position->Milliseconds() : -1;
    }

    // Lets a report that waited behind the last command through, then gathers for a while.
    std::vector<Report> GatherAfterSettling() {
        toolbar_.Gather(milliseconds(300));
        return toolbar_.Gather(milliseconds(700));
    }
};

}  // namespace kvo::testing
