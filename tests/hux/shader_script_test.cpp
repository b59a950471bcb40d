// The shader script reader on texts that games and editors write, and on broken ones.
#include <gtest/gtest.h>

#include <string>

#include "shader_script.h"

namespace {

struct ScriptCase {
    const char* what;
    std::string text;
    const char* shader;
    const char* image;  // nullptr: the shader is not defined
};

TEST(ShaderScript, EachShaderIsFoundByItsNameWithItsFirstImage) {
    const ScriptCase cases[] = {
        {"comments in lines and blocks", "// head\n/* a\n b */ a/b { { map x.tga// here\n } }",
         "A/B.TGA", "x.tga"},
        {"braces on the name's line and touching words", "a/b{{map y.jpg}}", "a/b", "y.jpg"},
        {"a stray word before the name", "junk\na/b\n{\n{\nmap z.tga\n}\n}\n", "a/b", "z.tga"},
        {"a stray closing brace first", "}\na/b { { map w.tga } }", "a/b", "w.tga"},
        {"the first definition wins", "a/b { { map 1.tga } }\na/b { { map 2.tga } }", "a/b",
         "1.tga"},
        {"a deeper brace is passed over", "a/b { { { map q.tga } } { map r.tga } }", "a/b",
         "r.tga"},
        {"backslashes read as slashes", "a\\b { { map s.tga } }", "a/b.jpg", "s.tga"},
        {"a light map and a white image are no image",
         "a/b { { map $lightmap } { map $whiteimage } }", "a/b", ""},
        {"cut short in the middle", "a/b { { map t.tga", "a/b", "t.tga"},
        {"a name and nothing else", "a/b", "a/b", nullptr},
        {"nothing at all", "", "a/b", nullptr},
        {"an unclosed block comment", "a/b { { map u.tga } } /* c/d { }", "c/d", nullptr},
    };
    for (const ScriptCase& one : cases) {
        hux::ShaderScripts scripts;
        scripts.Add(one.text);
        const hux::ShaderLook* look = scripts.Find(one.shader);
        ASSERT_EQ(look != nullptr, one.image != nullptr) << one.what;
        if (look != nullptr) {
            EXPECT_EQ(look->image, one.image) << one.what;
        }
    }
}

TEST(ShaderScript, ManyShadersStopAtTheBound) {
    std::string text;
    for (int shader = 0; shader < 70000; ++shader) {
        text += "s" + std::to_string(shader) + " { }\n";
    }
    hux::ShaderScripts scripts;
    scripts.Add(text);
    EXPECT_EQ(scripts.Size(), 65536U);
    EXPECT_NE(scripts.Find("s0"), nullptr);
    EXPECT_EQ(scripts.Find("s69999"), nullptr);
}

}  // namespace
