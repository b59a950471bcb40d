// The toolbar's side of the mailbox: which messages it takes, and that a newer writer's text is
// never erased by a take.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "channel/mailbox_store.h"
#include "channel/toolbar_link.h"
#include "support/scratch_config.h"

namespace velmo {
namespace {

class ToolbarLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_.Open();
        module_.Open();
    }

    test::ScratchConfig config_;
    MailboxStore store_;
    MailboxStore module_;  // the other side, a store of its own as in another process
    ToolbarLink link_{store_};
};

struct ReportCase {
    const char* name;
    const char* slot;
    bool taken;
};

class ToolbarLinkReportTest : public ToolbarLinkTest,
                              public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ToolbarLinkReportTest, TakesOnlyTheToolbarsMessages) {
    const ReportCase& report = GetParam();
    module_.Write(report.slot);
    const std::optional<TakenMessage> taken = link_.TakeReport();
    EXPECT_EQ(taken.has_value(), report.taken);
    if (report.taken) {
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->text, report.slot);
        EXPECT_EQ(taken->fields.target, "Tbx");
        EXPECT_EQ(module_.Read("?"), "") << "a taken report leaves an empty slot";
    } else {
        EXPECT_EQ(module_.Read("?"), report.slot) << "what is not ours stays for its addressee";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slot, ToolbarLinkReportTest,
    ::testing::Values(ReportCase{"length", "Tbx.File.Length:1000;", true},
                      ReportCase{"stop", "Tbx.File.State:Stop;", true},
                      ReportCase{"unknown_report", "Tbx.Window.Size:3;", true},
                      ReportCase{"player_command", "Kvo.File.Play:", false},
                      ReportCase{"3d_command", "Zyn.Object.Diffuse:255;", false},
                      ReportCase{"tag_in_other_case", "tbx.File.Length:1000;", false},
                      ReportCase{"tag_prefix", "Tbxx.File.Length:1000;", false},
                      ReportCase{"empty", "", false}),
    [](const auto& param) { return std::string(param.param.name); });

struct TakeCase {
    const char* name;
    const char* handled;  // what the toolbar read and handles
    const char* slot;     // what the slot holds when it is cleared
    bool taken;
};

class ToolbarLinkTakeTest : public ToolbarLinkTest,
                            public ::testing::WithParamInterface<TakeCase> {};

TEST_P(ToolbarLinkTakeTest, ClearsOnlyWhatWasHandled) {
    const TakeCase& take = GetParam();
    module_.Write(take.slot);
    EXPECT_EQ(link_.Take(take.handled), take.taken);
    EXPECT_EQ(module_.Read("?"), take.taken ? "" : take.slot);
}

INSTANTIATE_TEST_SUITE_P(
    Slot, ToolbarLinkTakeTest,
    ::testing::Values(
        TakeCase{"still_there", "Tbx.File.Length:1000;", "Tbx.File.Length:1000;", true},
        TakeCase{"command_written_since", "Tbx.File.Length:1000;", "Kvo.File.Position:0;", false},
        TakeCase{"newer_report_written_since", "Tbx.File.Position:10;", "Tbx.File.Position:20;",
                 false},
        TakeCase{"handed_in_but_never_in_the_slot", "Tbx.File.Length:1000;",
                 "Zyn.File.Play:", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ToolbarLinkTest, CommandGoesOverWhatWasLastSeenOnly) {
    link_.Send("Tbx.File.Position:10;");
    module_.Write("Tbx.File.Position:20;");
    EXPECT_FALSE(link_.SendOver("Tbx.File.Position:10;", "Kvo.File.Play:"));
    EXPECT_EQ(module_.Read("?"), "Tbx.File.Position:20;");
    EXPECT_TRUE(link_.SendOver("Tbx.File.Position:20;", "Kvo.File.Play:"));
    EXPECT_EQ(module_.Read("?"), "Kvo.File.Play:");
}

}  // namespace
}  // namespace velmo
