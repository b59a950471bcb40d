#include "scene.h"

#include <algorithm>
#include <string_view>

namespace hux {

namespace {

using Kind = SceneChange::Kind;

// Where each colour command lands.
std::uint32_t* ColorField(Scene& scene, std::string_view object, std::string_view property) {
    struct Entry {
        std::string_view object;
        std::string_view property;
        std::uint32_t* field;
    };
    const Entry entries[] = {
        {"Object", "Diffuse", &scene.material.diffuse},
        {"Object", "Ambience", &scene.material.ambience},
        {"Object", "Specular", &scene.material.specular},
        {"Object", "Emissive", &scene.material.emissive},
        {"Light", "AmbientColor", &scene.light.ambientColor},
        {"Light", "Color", &scene.light.color},
    };
    for (const Entry& entry : entries) {
        if (entry.object == object && entry.property == property) {
            return entry.field;
        }
    }
    return nullptr;
}

struct Range {
    int lowest;
    int highest;
};

// Where each whole-number command lands, and the values it takes.
int* NumberField(Scene& scene, std::string_view object, std::string_view property, Range& range) {
    struct Entry {
        std::string_view object;
        std::string_view property;
        int* field;
        Range range;
    };
    const Entry entries[] = {
        {"Object", "SpecularPower", &scene.material.specularPower, {0, 999}},
        {"Light", "Ambient", &scene.light.ambient, {0, 100}},
        {"Light", "Power", &scene.light.power, {0, 10000}},
        {"Camera", "FOV", &scene.fieldOfView, {-944, -608}},
    };
    for (const Entry& entry : entries) {
        if (entry.object == object && entry.property == property) {
            range = entry.range;
            return entry.field;
        }
    }
    return nullptr;
}

std::optional<Layer> LayerNamed(std::string_view property) {
    constexpr std::pair<std::string_view, Layer> kLayers[] = {
        {"Texture", Layer::kTexture},     {"LightMap", Layer::kLightMap},
        {"BlendMap", Layer::kBlendMap},   {"DetailMap", Layer::kDetailMap},
        {"SphereMap", Layer::kSphereMap},
    };
    for (const auto& [name, layer] : kLayers) {
        if (name == property) {
            return layer;
        }
    }
    return std::nullopt;
}

SceneChange Only(Kind kind) {
    SceneChange change;
    change.kind = kind;
    return change;
}

template <class T>
SceneChange Set(T& field, T value, Kind kind = Kind::kShading) {
    if (field == value) {
        return Only(Kind::kSame);
    }
    field = value;
    return Only(kind);
}

std::optional<bool> Flag(std::string_view value) {
    const auto number = velmo::ParseInt32(value);
    if (!number || (*number != 0 && *number != 1)) {
        return std::nullopt;
    }
    return *number == 1;
}

// A re-sent list entry carries ",0" after its path.
std::string EffectPath(std::string_view value) {
    constexpr std::string_view kResent = ",0";
    if (value.ends_with(kResent)) {
        value.remove_suffix(kResent.size());
    }
    return std::string(value);
}

SceneChange ApplyObjectSwitch(Scene& scene, const velmo::MessageFields& message) {
    const auto flag = Flag(message.value);
    if (!flag) {
        return {};
    }
    if (message.property == "Wireframe") {
        return Set(scene.material.wireframe, *flag);
    }
    // The dialog's "response to lighting" box sends 0 when checked: 1 shows the object unlit.
    return Set(scene.material.unlit, *flag);
}

}  // namespace

SceneChange ApplySceneCommand(Scene& scene, const velmo::MessageFields& message) {
    if (std::uint32_t* color = ColorField(scene, message.object, message.property)) {
        const auto value = velmo::ParseInt64(message.value);
        if (!value || *value < 0 || *value > 0xFFFFFF) {
            return {};
        }
        return Set(*color, static_cast<std::uint32_t>(*value));
    }
    Range range{};
    if (int* number = NumberField(scene, message.object, message.property, range)) {
        const auto value = velmo::ParseInt32(message.value);
        if (!value) {
            return {};
        }
        return Set(*number, std::clamp(*value, range.lowest, range.highest));
    }
    if (message.object != "Object") {
        return {};
    }
    if (message.property == "Wireframe" || message.property == "Light") {
        return ApplyObjectSwitch(scene, message);
    }
    if (message.property == "Smoothing") {
        const auto value = velmo::ParseInt32(message.value);
        if (!value) {
            return {};
        }
        return Set(scene.material.smoothing, std::optional<int>(std::clamp(*value, 0, 100)),
                   Kind::kNormals);
    }
    if (message.property == "Effect") {
        return {Kind::kEffect, Layer::kTexture, EffectPath(message.value)};
    }
    if (const auto layer = LayerNamed(message.property)) {
        return {Kind::kLayer, *layer, message.value};
    }
    return {};
}

float FieldOfViewDegrees(int value) {
    // One thumb step of 8 turns the view by 1.6 degrees: 80.2 at the left end, 13 at the right.
    constexpr float kFramedDegrees = 45.0F;
    return kFramedDegrees + static_cast<float>(value - kFramedFieldOfView) / 5.0F;
}

}  // namespace hux
