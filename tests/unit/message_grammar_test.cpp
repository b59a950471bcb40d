// The message grammar: building every catalogue message and cutting messages into fields.
#include <gtest/gtest.h>

#include "channel/fields.h"
#include "channel/mailbox_store.h"
#include "channel/messages.h"

namespace velmo {
namespace {

struct BuiltMessage {
    std::string built;
    std::string expected;
};

TEST(MessageGrammar, BuildsEveryCatalogueMessage) {
    const BuiltMessage cases[] = {
        {FileOpenMessage("Kvo", R"(C:\Media\clip.old.wmv)"),
         R"(Kvo.File.Open:C:\Media\clip.old.wmv;)"},
        {FileOpenMessage("Zyn", "/home/u/ship.x"), "Zyn.File.Open:/home/u/ship.x;"},
        {WindowFreeMessage("Kvo"), "Kvo.Window.Free:"},
        {WindowFreeMessage("Lur"), "Lur.Window.Free:"},
        {PlayMessage("Kvo"), "Kvo.File.State:Play;"},
        {PauseMessage("Zyn"), "Zyn.File.State:Pause;"},
        {StopMessage("Kvo"), "Kvo.File.State:Stop;"},
        {PositionMessage("Kvo", 0), "Kvo.File.Position:0;"},
        {PositionMessage("Kvo", 5'000'000'000LL), "Kvo.File.Position:5000000000;"},
        {FieldOfViewMessage("Zyn", -944), "Zyn.Camera.FOV:-944;"},
        {ObjectColorMessage("Diffuse", 255), "Zyn.Object.Diffuse:255;"},
        {ObjectColorMessage("Ambience", 16777215), "Zyn.Object.Ambience:16777215;"},
        {SpecularPowerMessage(999), "Zyn.Object.SpecularPower:999;"},
        {SmoothingMessage(52), "Zyn.Object.Smoothing:52;"},
        {WireframeMessage(true), "Zyn.Object.Wireframe:1;"},
        {WireframeMessage(false), "Zyn.Object.Wireframe:0;"},
        {LightResponseMessage(true), "Zyn.Object.Light:0;"},
        {LightResponseMessage(false), "Zyn.Object.Light:1;"},
        {LightColorMessage("Color", 65280), "Zyn.Light.Color:65280;"},
        {LightColorMessage("AmbientColor", 16711680), "Zyn.Light.AmbientColor:16711680;"},
        {AmbientPowerMessage(5), "Zyn.Light.Ambient:5;"},
        {LightPowerMessage(100), "Zyn.Light.Power:10000;"},
        {TextureMessage("SphereMap", "/t/b.png"), "Zyn.Object.SphereMap:/t/b.png;"},
        {EffectLoadMessage("/fx/a,b.fx"), "Zyn.Object.Effect:/fx/a,b.fx;"},
        {EffectResendMessage("/fx/a,b.fx"), "Zyn.Object.Effect:/fx/a,b.fx,0;"},
        {LengthReport(5400), "Tbx.File.Length:5400;"},
        {PositionReport(-1), "Tbx.File.Position:-1;"},
        {StopReport(), "Tbx.File.State:Stop;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.built, c.expected);
    }
}

struct SplitCase {
    const char* text;
    MessageFields fields;
};

TEST(MessageGrammar, CutsFieldsAtTheFirstSeparators) {
    const SplitCase cases[] = {
        {"Tbx.File.Length:5400;", {"Tbx", "File", "Length", "5400"}},
        {"Kvo.Window.Free:", {"Kvo", "Window", "Free", ""}},
        {"Tbx.File.Length:12", {"Tbx", "File", "Length", "12"}},
        {"Tbx.File.Length:10;Tbx.File.Length:99;", {"Tbx", "File", "Length", "10"}},
        {R"(Kvo.File.Open:C:\a.b\c.d.avi;)", {"Kvo", "File", "Open", R"(C:\a.b\c.d.avi)"}},
        // Without a second "." the object is missing and the rest stays for the property.
        {"Tbx.Length:5;", {"Tbx", "", "Length", "5"}},
        {"no separators", {"", "", "", "no separators"}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        const MessageFields got = SplitMessage(c.text);
        EXPECT_EQ(got.target, c.fields.target) << c.text;
        EXPECT_EQ(got.object, c.fields.object) << c.text;
        EXPECT_EQ(got.property, c.fields.property) << c.text;
        EXPECT_EQ(got.value, c.fields.value) << c.text;
    }
}

TEST(MessageGrammar, CutFieldLeavesTheBufferWhenTheSeparatorIsMissing) {
    std::string buffer = "Length:5";
    EXPECT_EQ(CutField(buffer, '.'), "");
    EXPECT_EQ(buffer, "Length:5");
    EXPECT_EQ(CutField(buffer, ';'), "Length:5");
    EXPECT_EQ(buffer, "");
}

struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(MessageGrammar, ReadsOnlyWhole32BitDecimalIntegers) {
    const IntegerCase cases[] = {
        {"5400", 5400},
        {"  -12", -12},
        {"+7", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"12 ", std::nullopt},
        {"-", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x10", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

TEST(MessageGrammar, ErrorReportsAreCleanTextThatFitsTheSlotCutBetweenCharacters) {
    const std::string framing = FileErrorReport("");
    const std::size_t room = MailboxStore::kMaxTextBytes - framing.size();
    const struct {
        std::string reason;
        std::string value;  // between "Error:" and the closing ";"
    } cases[] = {
        {"a.avi: Permission denied; badly", "a.avi: Permission denied, badly"},
        // Control characters, a NUL among them, never reach the slot.
        {std::string("bad\0name\tx\ny\x7F\u0085z", 16), "bad name x y  z"},
        {std::string(room, 'x'), std::string(room, 'x')},
        {std::string(room + 1, 'x'), std::string(room - 3, 'x') + "\u2026"},
        {std::string(70 * 1024, 'x'), std::string(room - 3, 'x') + "\u2026"},
        // Two-byte letters whose cut would fall inside one.
        {"y" + std::string(room - 5, 'x') + "\u0416\u0416\u0416",
         "y" + std::string(room - 5, 'x') + "\u2026"},
    };
    for (const auto& c : cases) {
        const std::string report = FileErrorReport(c.reason);
        EXPECT_LE(report.size(), MailboxStore::kMaxTextBytes) << c.reason.size();
        EXPECT_EQ(report, ComposeMessage(kTagToolbar, "File", kFileErrorProperty, c.value))
            << c.reason.size();
    }
}

}  // namespace
}  // namespace velmo
