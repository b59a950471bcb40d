// A game's shader scripts (scripts/*.shader): what each named shader draws, as far as a viewer
// of single images can draw it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model.h"

namespace hux {

struct ShaderLook {
    std::string image;  // the first image stage's picture; empty when it has none
    Stage stage;
    bool drawn = true;        // false for surfaceparm nodraw
    bool lightMapped = true;  // false when no stage draws $lightmap
};

// Shaders by their key (ShaderKey of their name). A name defined twice keeps its first text.
class ShaderScripts {
  public:
    // Reads one script's text; past the most shaders a game has, the rest are left out.
    void Add(std::string_view text);
    const ShaderLook* Find(const std::string& name) const;
    std::size_t Size() const { return shaders_.size(); }

  private:
    std::map<std::string, ShaderLook> shaders_;
};

// A shader's name as the game looks it up: lower case, '/' between folders, no extension.
std::string ShaderKey(std::string_view name);

}  // namespace hux
