#pragma once
// A texture laid over the whole target by one triangle (three vertices, no buffers): the 3D
// view scaled up to the window, the kept UI layer laid over the view. A draw of our own rather
// than a driver blit, whose shader a software driver compiles again at every start.
namespace engine {

inline constexpr const char* kCopyVs = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kCopyFs = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = texture(uTex, vUv);
}
)";

}  // namespace engine
