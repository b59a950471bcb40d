// Toon shading: the built-in light in three flat bands, with dark outlines where the surface
// turns away from the viewer.
void main() {
    vec3 n = huxSurfaceNormal();
    vec3 toLight = normalize(huxLightPosition - huxPosition);
    float facing = max(dot(n, toLight), 0.0);
    float band = facing > 0.8 ? 1.0 : (facing > 0.4 ? 0.65 : 0.35);
    vec3 colour = huxDiffuse * huxLayers() * huxLightColor * band + huxEmissive;
    float rim = abs(dot(n, normalize(huxPosition)));
    gl_FragColor = vec4(rim < 0.25 ? vec3(0.0) : colour, 1.0);
}
