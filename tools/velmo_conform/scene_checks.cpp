// The 3D module's scene commands.
#include <algorithm>

#include "channel/messages.h"
#include "conformance_run.h"
#include "wording.h"

namespace velmo::conform {

namespace {

using namespace std::chrono_literals;

// The material and environment windows send their colour again this often.
constexpr auto kColourRepeat = 250ms;
constexpr int kColourRepeats = 8;
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kWhite = 16777215;

// Every scene command of the tool windows, once, with values from their ranges.
std::vector<std::string> SceneMessages(const std::string& tag, const TestMedia& media) {
    std::vector<std::string> messages{FieldOfViewMessage(tag, -608), FieldOfViewMessage(tag, -944)};
    for (const char* property : {"Diffuse", "Ambience", "Specular", "Emissive"}) {
        messages.push_back(ObjectColorMessage(property, kRed));
    }
    messages.insert(
        messages.end(),
        {SpecularPowerMessage(50), SmoothingMessage(1), WireframeMessage(true),
         WireframeMessage(false), LightResponseMessage(true), LightResponseMessage(false),
         LightColorMessage("AmbientColor", kWhite), LightColorMessage("Color", kRed),
         AmbientPowerMessage(50), LightPowerMessage(100)});
    for (const char* property : {"Texture", "LightMap", "BlendMap", "DetailMap", "SphereMap"}) {
        messages.push_back(TextureMessage(property, media.image));
    }
    messages.push_back(EffectLoadMessage(media.effect));
    messages.push_back(EffectResendMessage(media.effect));
    return messages;
}

}  // namespace

void ConformanceRun::CheckScene(CheckRow& row) {
    const auto messages = SceneMessages(options_.tag, media_);
    Clock::duration slowest{};
    for (const std::string& message : messages) {
        const auto written = Clock::now();
        const Sent sent = side_.Send(message, kTakeBound);
        if (!sent.taken) {
            row.Fail(SlotText(message) + " was not taken within 1 s", sent.slot);
            return;
        }
        slowest = std::max(slowest, *sent.taken - written);
    }
    row.Pass(std::to_string(messages.size()) + " commands, slowest " + Milliseconds(slowest));
}

void ConformanceRun::CheckColourRepeat(CheckRow& row) {
    const std::string colour = ObjectColorMessage("Diffuse", kRed);
    for (int i = 0; i < kColourRepeats; ++i) {
        const auto written = Clock::now();
        const Sent sent = side_.Send(colour, kTakeBound);
        if (!sent.taken) {
            row.Fail("repeat " + std::to_string(i + 1) + " of " + SlotText(colour) +
                         " was not taken within 1 s",
                     sent.slot);
            return;
        }
        side_.WatchUntil(written + kColourRepeat);
    }
    const std::string after = FieldOfViewMessage(options_.tag, -616);
    const Sent sent = side_.Send(after, kTakeBound);
    if (!sent.taken) {
        row.Fail(SlotText(after) + " after the repeats was not taken within 1 s", sent.slot);
        return;
    }
    row.Pass(std::to_string(kColourRepeats) + " repeats, still taking");
}

}  // namespace velmo::conform
