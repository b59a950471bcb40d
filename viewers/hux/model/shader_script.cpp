#include "shader_script.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "channel/ascii_case.h"

namespace hux {

namespace {

constexpr std::size_t kMostShaders = 1 << 16;

// The words of a script line by line: comments and the line ends that part directives left out.
class Words {
  public:
    explicit Words(std::string_view text) : text_(text) {}

    // The next word, or nothing at the end; lineStart tells whether a line end came before it.
    std::optional<std::string_view> Next(bool& lineStart) {
        lineStart = false;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                lineStart = true;
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                at_ = std::min(text_.find('\n', at_), text_.size());
            } else if (text_.substr(at_, 2) == "/*") {
                const std::size_t end = text_.find("*/", at_ + 2);
                for (std::size_t i = at_; i < std::min(end, text_.size()); ++i) {
                    lineStart = lineStart || text_[i] == '\n';
                }
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                break;
            }
        }
        if (at_ >= text_.size()) {
            return std::nullopt;
        }
        const std::size_t start = at_;
        if (text_[at_] == '{' || text_[at_] == '}') {
            ++at_;
        } else {
            constexpr std::string_view kEnds = " \t\r\n{}";
            while (at_ < text_.size() && kEnds.find(text_[at_]) == std::string_view::npos &&
                   text_.substr(at_, 2) != "//") {
                ++at_;
            }
        }
        return text_.substr(start, at_ - start);
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::string Lower(std::string_view word) {
    return velmo::LowerAsciiLetters(word);
}

std::optional<BlendFactor> Factor(std::string_view word) {
    constexpr std::array<std::pair<std::string_view, BlendFactor>, kBlendFactorCount> kFactors{{
        {"gl_one", BlendFactor::kOne},
        {"gl_zero", BlendFactor::kZero},
        {"gl_src_color", BlendFactor::kSourceColor},
        {"gl_one_minus_src_color", BlendFactor::kOneMinusSourceColor},
        {"gl_dst_color", BlendFactor::kDestinationColor},
        {"gl_one_minus_dst_color", BlendFactor::kOneMinusDestinationColor},
        {"gl_src_alpha", BlendFactor::kSourceAlpha},
        {"gl_one_minus_src_alpha", BlendFactor::kOneMinusSourceAlpha},
        {"gl_dst_alpha", BlendFactor::kDestinationAlpha},
        {"gl_one_minus_dst_alpha", BlendFactor::kOneMinusDestinationAlpha},
        {"gl_src_alpha_saturate", BlendFactor::kSourceAlphaSaturate},
    }};
    const std::string lower = Lower(word);
    for (const auto& [name, factor] : kFactors) {
        if (name == lower) {
            return factor;
        }
    }
    return std::nullopt;
}

// blendFunc's short forms and its pair of GL_ factors; a pair we do not know leaves the stage
// opaque.
void ReadBlend(const std::vector<std::string_view>& args, Stage& stage) {
    if (args.size() == 1) {
        const std::string form = Lower(args[0]);
        using enum BlendFactor;
        if (form == "add") {
            stage.source = kOne, stage.destination = kOne;
        } else if (form == "blend") {
            stage.source = kSourceAlpha, stage.destination = kOneMinusSourceAlpha;
        } else if (form == "filter") {
            stage.source = kDestinationColor, stage.destination = kZero;
        }
        return;
    }
    if (args.size() == 2) {
        const auto source = Factor(args[0]);
        const auto destination = Factor(args[1]);
        if (source && destination) {
            stage.source = *source;
            stage.destination = *destination;
        }
    }
}

std::optional<AlphaTest> Test(std::string_view word) {
    const std::string lower = Lower(word);
    if (lower == "gt0") {
        return AlphaTest::kAboveZero;
    }
    if (lower == "lt128") {
        return AlphaTest::kBelowHalf;
    }
    if (lower == "ge128") {
        return AlphaTest::kHalfOrAbove;
    }
    return std::nullopt;
}

// One stage in braces, as read so far.
struct StageText {
    std::string image;
    bool lightMap = false;
    Stage stage;
};

void ReadStageLine(const std::vector<std::string_view>& line, StageText& stage) {
    const std::string keyword = Lower(line[0]);
    const std::vector<std::string_view> args(line.begin() + 1, line.end());
    if ((keyword == "map" || keyword == "clampmap") && !args.empty()) {
        const std::string image = Lower(args[0]);
        if (image == "$lightmap") {
            stage.lightMap = true;
        } else if (!image.starts_with("$")) {
            stage.image = std::string(args[0]);
        }
    } else if (keyword == "animmap" && args.size() >= 2) {
        stage.image = std::string(args[1]);  // after the frequency, the first frame
    } else if (keyword == "blendfunc") {
        ReadBlend(args, stage.stage);
    } else if (keyword == "alphafunc" && !args.empty()) {
        stage.stage.alphaTest = Test(args[0]).value_or(AlphaTest::kNone);
    }
}

void ReadShaderLine(const std::vector<std::string_view>& line, ShaderLook& look) {
    const std::string keyword = Lower(line[0]);
    const std::string argument = line.size() > 1 ? Lower(line[1]) : std::string();
    if (keyword == "surfaceparm" && argument == "nodraw") {
        look.drawn = false;
    } else if (keyword == "cull") {
        look.stage.twoSided = argument == "none" || argument == "twosided" || argument == "disable";
    }
}

// Reads the body of one shader after its opening brace, up to and with its closing one.
ShaderLook ReadShader(Words& words) {
    ShaderLook look;
    look.stage.twoSided = false;  // the game shows one side unless told
    look.lightMapped = false;
    bool firstStage = true;
    bool imageFound = false;
    int depth = 1;
    std::vector<std::string_view> line;
    StageText stage;
    const auto endLine = [&] {
        if (!line.empty()) {
            if (depth == 1) {
                ReadShaderLine(line, look);
            } else if (depth == 2) {
                ReadStageLine(line, stage);
            }
        }
        line.clear();
    };
    const auto closeStage = [&] {
        look.lightMapped = look.lightMapped || stage.lightMap;
        if (!imageFound && !stage.image.empty()) {
            imageFound = true;
            look.image = stage.image;
            look.stage.alphaTest = stage.stage.alphaTest;
            // Laid over a stage before it, the image's blend only mixes the two.
            if (firstStage) {
                look.stage.source = stage.stage.source;
                look.stage.destination = stage.stage.destination;
            }
        }
        firstStage = false;
    };
    bool lineStart = false;
    while (const auto word = words.Next(lineStart)) {
        if (lineStart) {
            endLine();
        }
        if (*word == "{") {
            endLine();
            if (++depth == 2) {
                stage = StageText{};
            }
        } else if (*word == "}") {
            endLine();
            if (--depth == 0) {
                break;
            }
            if (depth == 1) {
                closeStage();
            }
        } else {
            line.push_back(*word);
        }
    }
    // A script cut short inside a stage keeps what that stage said.
    endLine();
    if (depth >= 2) {
        closeStage();
    }
    // Without stages the surface is drawn as if unscripted: its own image under its light map.
    look.lightMapped = look.lightMapped || firstStage;
    return look;
}

}  // namespace

std::string ShaderKey(std::string_view name) {
    std::string key = Lower(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    const std::size_t slash = key.find_last_of('/');
    const std::size_t dot = key.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        key.resize(dot);
    }
    return key;
}

void ShaderScripts::Add(std::string_view text) {
    Words words(text);
    bool lineStart = false;
    std::optional<std::string_view> name = words.Next(lineStart);
    while (name) {
        const auto after = words.Next(lineStart);
        if (*name == "{" || *name == "}" || !after || *after != "{") {
            name = after;  // a stray word or brace: the next word may name a shader
            continue;
        }
        ShaderLook look = ReadShader(words);
        if (shaders_.size() < kMostShaders) {
            shaders_.try_emplace(ShaderKey(*name), std::move(look));
        }
        name = words.Next(lineStart);
    }
}

const ShaderLook* ShaderScripts::Find(const std::string& name) const {
    const auto found = shaders_.find(ShaderKey(name));
    return found == shaders_.end() ? nullptr : &found->second;
}

}  // namespace hux
