#include "map_entities.h"

#include <cmath>
#include <sstream>

#include "channel/ascii_case.h"

namespace hux {

namespace {

// The next quoted string after at; nothing when the text holds another token first.
std::optional<std::string> Quoted(std::string_view text, std::size_t& at) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos || text[at] != '"') {
        return std::nullopt;
    }
    const std::size_t close = text.find('"', at + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string value(text.substr(at + 1, close - at - 1));
    at = close + 1;
    return value;
}

bool IsPlayerStart(std::string_view name) {
    const std::string lower = velmo::LowerAsciiLetters(name);
    return lower == "info_player_deathmatch" || lower == "info_player_start" ||
           (lower.starts_with("team_ctf_") && lower.ends_with("spawn"));
}

std::optional<std::array<float, 3>> Origin(const std::string& text) {
    std::istringstream in(text);
    std::array<float, 3> origin{};
    if (!(in >> origin[0] >> origin[1] >> origin[2]) || !std::isfinite(origin[0]) ||
        !std::isfinite(origin[1]) || !std::isfinite(origin[2])) {
        return std::nullopt;
    }
    return origin;
}

float Angle(const MapEntity& entity) {
    const auto angle = entity.find("angle");
    if (angle == entity.end()) {
        return 0;
    }
    std::istringstream in(angle->second);
    float degrees = 0;
    return (in >> degrees) && std::isfinite(degrees) ? std::fmod(degrees, 360.0F) : 0;
}

}  // namespace

std::vector<MapEntity> ParseEntities(std::string_view text) {
    std::vector<MapEntity> entities;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || text[at] != '{') {
            return entities;
        }
        ++at;
        MapEntity entity;
        while (true) {
            const std::size_t before = at;
            auto key = Quoted(text, at);
            if (!key) {
                at = text.find_first_not_of(" \t\r\n", before);
                if (at == std::string_view::npos || text[at] != '}') {
                    return entities;
                }
                ++at;
                break;
            }
            auto value = Quoted(text, at);
            if (!value) {
                return entities;
            }
            entity.insert_or_assign(velmo::LowerAsciiLetters(*key), std::move(*value));
        }
        entities.push_back(std::move(entity));
    }
}

std::optional<PlayerStart> FirstPlayerStart(const std::vector<MapEntity>& entities) {
    for (const MapEntity& entity : entities) {
        const auto name = entity.find("classname");
        const auto origin = entity.find("origin");
        if (name == entity.end() || origin == entity.end() || !IsPlayerStart(name->second)) {
            continue;
        }
        if (const auto place = Origin(origin->second)) {
            return PlayerStart{*place, Angle(entity)};
        }
    }
    return std::nullopt;
}

}  // namespace hux
