#include "shading.h"

namespace hux {

// GLSL 1.10 / GLSL ES 1.00: what every OpenGL 2.1 and ES 2 driver compiles, Mesa's software
// renderer included.
const char* const kVertexShader = R"(
attribute vec3 huxVertex;
attribute vec3 huxVertexNormal;
attribute vec2 huxVertexUv;
attribute vec2 huxVertexLightUv;
attribute vec3 huxVertexColor;
uniform mat4 huxModelView;
uniform mat4 huxProjection;
uniform mat3 huxNormalMatrix;
varying vec3 huxNormal;
varying vec3 huxPosition;
varying vec2 huxUv;
varying vec2 huxLightUv;
varying vec3 huxColor;
void main() {
    vec4 place = huxModelView * vec4(huxVertex, 1.0);
    huxPosition = place.xyz;
    huxNormal = huxNormalMatrix * huxVertexNormal;
    huxUv = huxVertexUv;
    huxLightUv = huxVertexLightUv;
    huxColor = huxVertexColor;
    gl_Position = huxProjection * place;
}
)";

const char* const kFragmentInputs = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec3 huxNormal;
varying vec3 huxPosition;
varying vec2 huxUv;
varying vec2 huxLightUv;
varying vec3 huxColor;
uniform float huxTime;
uniform vec3 huxDiffuse;
uniform vec3 huxAmbience;
uniform vec3 huxSpecular;
uniform vec3 huxEmissive;
uniform float huxSpecularPower;
uniform float huxUnlit;
uniform vec3 huxAmbientColor;
uniform float huxAmbient;
uniform vec3 huxLightColor;
uniform float huxLightPower;
uniform vec3 huxLightPosition;
uniform sampler2D huxTexture;
uniform sampler2D huxLightMap;
uniform sampler2D huxBlendMap;
uniform sampler2D huxDetailMap;
uniform sampler2D huxSphereMap;
uniform float huxHasTexture;
uniform float huxHasLightMap;
uniform float huxHasBlendMap;
uniform float huxHasDetailMap;
uniform float huxHasSphereMap;
uniform float huxBakedLight;
uniform float huxAlphaTest;
uniform float huxAlphaUsed;

vec3 huxSurfaceNormal() {
    vec3 n = normalize(huxNormal);
    return gl_FrontFacing ? n : -n;
}

// The texture's alpha, after the surface's alpha test: 0 none, 1 above 0, 2 below a half,
// 3 a half and above.
float huxAlpha() {
    if (huxHasTexture < 0.5) {
        return 1.0;
    }
    float alpha = texture2D(huxTexture, huxUv).a;
    if ((huxAlphaTest > 0.5 && huxAlphaTest < 1.5 && alpha <= 0.0) ||
        (huxAlphaTest > 1.5 && huxAlphaTest < 2.5 && alpha >= 0.5) ||
        (huxAlphaTest > 2.5 && alpha < 0.5)) {
        discard;
    }
    return huxAlphaUsed > 0.5 ? alpha : 1.0;
}

vec3 huxLayers() {
    vec3 surface = huxColor;
    if (huxHasTexture > 0.5) {
        surface *= texture2D(huxTexture, huxUv).rgb;
    }
    if (huxHasDetailMap > 0.5) {
        surface *= texture2D(huxDetailMap, huxUv * 8.0).rgb * 2.0;
    }
    if (huxHasBlendMap > 0.5) {
        vec4 blend = texture2D(huxBlendMap, huxUv);
        surface = mix(surface, blend.rgb, 0.5 * blend.a);
    }
    return surface;
}

vec3 huxReflection(vec3 colour, vec3 n) {
    if (huxHasSphereMap < 0.5) {
        return colour;
    }
    vec3 r = reflect(normalize(huxPosition), n);
    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
    return mix(colour, texture2D(huxSphereMap, r.xy / m + 0.5).rgb, 0.5);
}

vec4 huxShade() {
    float alpha = huxAlpha();
    vec3 surface = huxLayers();
    vec3 n = huxSurfaceNormal();
    if (huxUnlit > 0.5) {
        return vec4(huxReflection(huxDiffuse * surface + huxEmissive, n), alpha);
    }
    vec3 toLight = normalize(huxLightPosition - huxPosition);
    vec3 light = huxLightColor * huxLightPower;
    float facing = max(dot(n, toLight), 0.0);
    vec3 lit = huxAmbience * huxAmbientColor * huxAmbient + huxDiffuse * light * facing;
    if (huxBakedLight > 0.5) {
        // A map's own light map is all its light, as in the game.
        lit = huxDiffuse * texture2D(huxLightMap, huxLightUv).rgb;
    } else if (huxHasLightMap > 0.5) {
        lit *= texture2D(huxLightMap, huxLightUv).rgb;
    }
    vec3 colour = lit * surface + huxEmissive;
    if (huxSpecularPower > 0.0 && facing > 0.0) {
        vec3 halfway = normalize(toLight - normalize(huxPosition));
        colour += huxSpecular * light * pow(max(dot(n, halfway), 0.0), huxSpecularPower);
    }
    return vec4(huxReflection(colour, n), alpha);
}
)";

std::string BuiltInFragmentShader() {
    return std::string(kFragmentInputs) + "void main() {\n    gl_FragColor = huxShade();\n}\n";
}

std::string EffectFragmentShader(const std::string& effect) {
    // Line numbers in the compiler's log count from the effect's first line (GLSL before
    // 3.30 numbers the line after "#line n" as n + 1).
    return std::string(kFragmentInputs) + "#line 0\n" + effect;
}

}  // namespace hux
