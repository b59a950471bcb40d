#include "video_tracks.h"

#include <mpv/client.h>

#include <string_view>

namespace kvo {

namespace {

const mpv_node* Field(const mpv_node& map, std::string_view key) {
    if (map.format != MPV_FORMAT_NODE_MAP) {
        return nullptr;
    }
    for (int i = 0; i < map.u.list->num; ++i) {
        if (key == map.u.list->keys[i]) {
            return &map.u.list->values[i];
        }
    }
    return nullptr;
}

bool IsMovingPicture(const mpv_node& track) {
    const mpv_node* type = Field(track, "type");
    const mpv_node* albumArt = Field(track, "albumart");
    return type != nullptr && type->format == MPV_FORMAT_STRING &&
           std::string_view(type->u.string) == "video" &&
           !(albumArt != nullptr && albumArt->format == MPV_FORMAT_FLAG && albumArt->u.flag != 0);
}

}  // namespace

bool HasMovingPicture(mpv_handle* mpv) {
    mpv_node tracks{};
    if (mpv_get_property(mpv, "track-list", MPV_FORMAT_NODE, &tracks) < 0) {
        return false;
    }
    bool found = false;
    if (tracks.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < tracks.u.list->num && !found; ++i) {
            found = IsMovingPicture(tracks.u.list->values[i]);
        }
    }
    mpv_free_node_contents(&tracks);
    return found;
}

}  // namespace kvo
