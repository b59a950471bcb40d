// A Quake 3 map's entity lump: the text of { "key" "value" ... } blocks that places the players.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hux {

using MapEntity = std::map<std::string, std::string>;

// Every block that parses, in the order of the text; a broken block ends the list.
std::vector<MapEntity> ParseEntities(std::string_view text);

// Where the first player enters the map, in the map's own z-up units, facing angle degrees
// counter-clockwise from +x.
struct PlayerStart {
    std::array<float, 3> origin{};
    float angle = 0;
};

// The first info_player_deathmatch, info_player_start or team_CTF_*spawn with an origin.
std::optional<PlayerStart> FirstPlayerStart(const std::vector<MapEntity>& entities);

}  // namespace hux
