// Two dialogs' repeats on one slot, their timers firing in the same turn of the event loop and
// a module taking each message before the next beat: each repeat gets in, in turn.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Tbx/dialogs/repeated_message.h"
#include "channel/mailbox_store.h"
#include "support/scratch_config.h"

namespace velmo {
namespace {

const std::string kDiffuse = "Zyn.Object.Diffuse:255;";
const std::string kLight = "Zyn.Light.Color:65280;";

class RepeatedMessageTest : public ::testing::Test {
  protected:
    RepeatedMessageTest() {
        store_.Open();
        store_.Write("");
    }

    // What the module takes after a beat; nothing when the slot was empty.
    std::optional<std::string> Take() {
        std::string text = store_.Read("");
        if (text.empty()) {
            return std::nullopt;
        }
        store_.Write("");
        return text;
    }

    // Beats in which the given repeats ask in the given order; what the module took.
    std::vector<std::string> Beats(
        int count, const std::vector<std::pair<RepeatedMessage*, std::string>>& askers) {
        std::vector<std::string> taken;
        for (int beat = 0; beat < count; ++beat) {
            for (const auto& [repeat, text] : askers) {
                repeat->Send(store_, text);
            }
            if (auto text = Take()) {
                taken.push_back(*text);
            }
        }
        return taken;
    }

    test::ScratchConfig config_;
    MailboxStore store_;
    // The line the toolbar of this slot keeps for its dialogs.
    RepeatTurns turns_;
};

std::map<std::string, int> Counted(const std::vector<std::string>& taken) {
    std::map<std::string, int> counts;
    for (const std::string& text : taken) {
        ++counts[text];
    }
    return counts;
}

TEST_F(RepeatedMessageTest, BothDialogsRepeatsReachTheModuleInTurn) {
    for (const bool materialFirst : {true, false}) {
        SCOPED_TRACE(materialFirst ? "material's timer first" : "environment's timer first");
        RepeatedMessage material(turns_);
        RepeatedMessage environment(turns_);
        auto order = std::vector<std::pair<RepeatedMessage*, std::string>>{{&material, kDiffuse},
                                                                           {&environment, kLight}};
        if (!materialFirst) {
            std::swap(order[0], order[1]);
        }
        const auto taken = Beats(12, order);
        // The first beat sends both texts as new; the first of them is replaced at once.
        ASSERT_EQ(taken.size(), 12u);
        for (std::size_t i = 2; i < taken.size(); ++i) {
            EXPECT_NE(taken[i], taken[i - 1]) << "beat " << i << " took the same repeat again";
        }
        const auto counts = Counted(taken);
        EXPECT_GE(counts.at(kDiffuse), 5);
        EXPECT_GE(counts.at(kLight), 5);
    }
}

TEST_F(RepeatedMessageTest, ARepeatThatStoppedHoldsUpNoOther) {
    RepeatedMessage material(turns_);
    RepeatedMessage environment(turns_);
    Beats(3, {{&material, kDiffuse}, {&environment, kLight}});
    // The environment dialog hides while it waits for its turn.
    const auto taken = Beats(6, {{&material, kDiffuse}});
    EXPECT_GE(Counted(taken)[kDiffuse], 4) << "the material's repeat waited for a dialog gone";
}

TEST_F(RepeatedMessageTest, ARepeatNeverReplacesAMessageNotYetTaken) {
    RepeatedMessage material(turns_);
    material.Send(store_, kDiffuse);
    store_.Write("Zyn.File.Open:/m/ship.x;");
    material.Send(store_, kDiffuse);
    EXPECT_EQ(store_.Read(""), "Zyn.File.Open:/m/ship.x;");
}

TEST_F(RepeatedMessageTest, ARepeatDestroyedWhileWaitingLeavesTheLine) {
    RepeatedMessage material(turns_);
    {
        RepeatedMessage environment(turns_);
        Beats(3, {{&environment, kLight}, {&material, kDiffuse}});
        store_.Write("Zyn.File.Open:/m/ship.x;");
        environment.Send(store_, kLight);
        store_.Write("");
    }
    // The material's repeat comes next however the gone one stood in the line.
    material.Send(store_, kDiffuse);
    EXPECT_EQ(store_.Read(""), kDiffuse);
}

// Another toolbar's dialog waits at a slot of its own that its module never frees: this
// toolbar's repeats do not queue behind it.
TEST_F(RepeatedMessageTest, EachToolbarsRepeatsTakeTurnsOnlyAmongThemselves) {
    test::ScratchConfig otherConfig;
    MailboxStore otherStore;
    otherStore.Open();
    RepeatTurns otherTurns;
    RepeatedMessage otherMaterial(otherTurns);
    RepeatedMessage material(turns_);
    otherMaterial.Send(otherStore, kDiffuse);
    otherStore.Write("Zyn.File.Open:/m/ship.x;");
    material.Send(store_, kDiffuse);
    for (int beat = 0; beat < 6; ++beat) {
        otherMaterial.Send(otherStore, kDiffuse);
        material.Send(store_, kDiffuse);
        EXPECT_EQ(Take(), kDiffuse) << "beat " << beat;
    }
    EXPECT_EQ(otherStore.Read(""), "Zyn.File.Open:/m/ship.x;");
}

}  // namespace
}  // namespace velmo
