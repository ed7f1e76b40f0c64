/*
 * Holds the GLSL of the mesh, depth and sky programs and compiles it into the GlShader a caller
 * passes in. A mesh or sky variant is a set of bits, and the build functions turn its bits into
 * #define lines ahead of both stages, so the features a variant lacks are not compiled at all. The
 * scene passes set the uniforms by name, so a rename here has to be made there too.
 * setMeshVertexLayout supplies the attribute locations that the mesh and depth vertex shaders
 * declare.
 */
#include "platform/render/SceneShaders.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/Sky.h"

namespace engine::rendering {
namespace {

// uNormalMat is the inverse transpose of the model matrix, which keeps normals perpendicular to
// surfaces under uneven scaling but not at unit length, so the fragment stage normalises them.
// uUvST holds the scale in xy and the offset in zw: a coordinate of 0.5 with scale 4 and offset
// 0.25 becomes 2.25.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightVP;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef SHADOWED
out vec4 vLight;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
#ifdef SHADOWED
    vLight = uLightVP * w;
#endif
    gl_Position = uViewProj * w;
}
)";

// Back faces flip their normal, so a floor seen from below is lit for that side. The shadow bias
// grows as the sun grazes the surface, against self-shadowing: 0.0012 facing the sun, 0.002 at ndl
// 0.5. Shadow only dims the sun terms, so at strength 0.6 a fully shadowed point keeps 0.4 of them
// and all its ambient light. Fog eases in smoothly: with uFog at 100 and 300, a distance of 150
// gives f = 0.25 and a blend of about 0.16.
const char* kMeshFs = R"(
// Built in variants (TEXTURED, SHADOWED, UNLIT) rather than switched by uniforms: a software
// rasteriser runs both sides of a branch, so an unused shadow lookup would still be paid.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#ifdef SHADOWED
in vec4 vLight;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uFogOn;
uniform float uGloss;
uniform sampler2DShadow uShadow;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

#ifdef SHADOWED
float shadowAt(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - ndl), 0.0012);
    float z = p.z - bias;
#ifndef SOFT_SHADOW
    return texture(uShadow, vec3(p.xy, z));  // one filtered tap: a 2×2 blend
#else
    // Four filtered taps half a texel apart: a soft edge for a quarter of a 3×3 kernel's cost.
    vec2 o = uShadowTexel * 0.75;
    float s = texture(uShadow, vec3(p.xy + vec2(-o.x, -o.y), z));
    s += texture(uShadow, vec3(p.xy + vec2(o.x, -o.y), z));
    s += texture(uShadow, vec3(p.xy + vec2(-o.x, o.y), z));
    s += texture(uShadow, vec3(p.xy + vec2(o.x, o.y), z));
    return s * 0.25;
#endif
}
#endif

void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 col = base.rgb;
#ifndef UNLIT
    {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCamPos - vWorld);
        float ndl = max(dot(n, uSunDir), 0.0);
        float sh = 1.0;
#ifdef SHADOWED
        if (ndl > 0.0) sh = mix(1.0, shadowAt(ndl), uShadowStrength);
#endif
        vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        vec3 h = normalize(uSunDir + v);
        float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 8.0 + 120.0 * uGloss) * uGloss * 0.6 : 0.0;
        float r = 1.0 - max(dot(n, v), 0.0);
        float rim = uGloss * 0.18 * (r * r * r);  // a cube, not pow(): pow is dear in software
        // Scaled so a sunlit top face shows about the authored colour.
        col = base.rgb * (amb * 0.8 + uSunColor * ndl * sh * 0.72) + uSunColor * spec * sh +
              uAmbSky * rim;
    }
#endif
    if (uFogOn == 1) {
        float d = length(uCamPos - vWorld);
        float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        col = mix(col, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(col, base.a);
}
)";

// The light and model matrices arrive already multiplied, once per item. Only location 0 is read,
// so the vertex arrays set up for the mesh programs serve here unchanged.
const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMVP;
void main() { gl_Position = uLightMVP * vec4(aPos, 1.0); }
)";
// Depth is written by the fixed part of the pipeline, so the stage needs no output.
const char* kDepthFs = R"(
void main() {}
)";

// The sky's direction is worked out per corner and interpolated: with the view's translation
// left out, a pixel's ray is the inverse view-projection of its far-plane point, which is linear
// across the screen up to its length (normalised per pixel), and so is the turn by _Rotation.
const char* kSkyVs = R"(
out vec3 vDir;
uniform mat4 uInvViewProj;
uniform float uRot;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec3 d = (uInvViewProj * vec4(p, 1.0, 1.0)).xyz;
    // The sky turns with _Rotation: look up the unturned sky at the direction turned back.
    float c = cos(uRot), s = sin(uRot);
    vDir = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

// Built in variants (DISC, MOON, STARS) as the mesh shader is, so a sky pays only for what it
// shows.
const char* kSkyFs = R"(
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform float uDisc;
uniform float uStars;
uniform vec3 uCloudColor;
uniform vec4 uClouds[16];
uniform int uCloudCount;
void main() {
    vec3 d = normalize(vDir);
    float t = d.y;
    // One pow, its arguments picked per side of the horizon: a software rasteriser works out both
    // sides of a choice, and a pow is one of the dearest things it does.
    bool up = t > 0.0;
    float k = pow(up ? t : min(-t * 5.0, 1.0), up ? 0.55 : 0.6);
    vec3 col = mix(uHorizon, up ? uZenith : uGround, k);
    float cs = clamp(dot(d, uSun), -1.0, 1.0);
#ifndef MOON
    float glow = max(cs, 0.0);
    float glow2 = glow * glow;
    col += uSunColor * (glow2 * glow2 * glow2) * 0.22;
#endif
#ifdef STARS
    if (t > 0.0) {
        vec3 q = floor(d * 160.0);
        float h = fract(sin(dot(q, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        col += vec3(step(0.996, h) * uStars * smoothstep(0.0, 0.25, t) * 0.9);
    }
#endif
#ifdef DISC
    float ang = acos(cs);
    float disc = 1.0 - smoothstep(uDisc * 0.86, uDisc, ang);
#ifdef MOON
    vec3 off = normalize(uSun + vec3(0.0, 0.6, 0.6) * uDisc);
    float bite = 1.0 - smoothstep(uDisc * 0.8, uDisc * 0.95, acos(clamp(dot(d, off), -1.0, 1.0)));
    disc *= 1.0 - bite * 0.9;
#endif
    col += uSunColor * 0.25 * exp(-ang * ang / (uDisc * uDisc * 10.0));
    col = mix(col, uSunColor, disc);
#endif
    float cl = 0.0;
    // Each puff fades in over a band of cosines from its edge towards its middle; the band is
    // folded into the puff's vector (see drawSky), so a puff costs one dot product, no acos and
    // no division.
    for (int i = 0; i < uCloudCount; ++i) {
        float k = clamp(dot(d, uClouds[i].xyz) + uClouds[i].w, 0.0, 1.0);
        cl = max(cl, k * k * (3.0 - 2.0 * k));
    }
    cl *= smoothstep(-0.02, 0.05, t);
    col = mix(col, uCloudColor * (0.82 + 0.18 * smoothstep(0.0, 0.4, t)), cl * 0.93);
    fragColor = vec4(col, 1.0);
}
)";

}  // namespace

// drawSky uses this result as the index into the sky programs, so it must agree with the bits
// buildSky tests. A disc size of zero has to leave DISC out, because that block divides by the
// squared size. MOON without DISC merely drops the glow round the sun.
int skyVariantOf(const SkyLook& look) {
    return (look.discSize > 0 ? kSkyDisc : 0) | (look.moon ? kSkyMoon : 0) |
           (look.stars > 0 ? kSkyStars : 0);
}

// With or without a texture, four kinds of lighting remain: unlit, unshadowed, one-tap shadow and
// soft shadow. Unlit with soft shadow alone gets past the first test but fails the second, as soft
// needs kShadowed beside it.
bool meshVariantExists(int v) {
    if ((v & kUnlit) && (v & kShadowed)) return false;  // an unlit surface takes no shadow
    return !(v & kSoftShadow) || (v & kShadowed);
}
bool buildMesh(GlShader& sh, int v) {
    std::string defines;
    if (v & kTextured) defines += "#define TEXTURED\n";
    if (v & kShadowed) defines += "#define SHADOWED\n";
    if (v & kUnlit) defines += "#define UNLIT\n";
    if (v & kSoftShadow) defines += "#define SOFT_SHADOW\n";
    // Both stages get the same defines, because vLight must be declared in the two of them or in
    // neither. The joined strings are temporaries that live until build returns.
    return sh.build("mesh", (defines + kMeshVs).c_str(), (defines + kMeshFs).c_str());
}
bool buildSky(GlShader& sh, int v) {
    std::string defines;
    if (v & kSkyDisc) defines += "#define DISC\n";
    if (v & kSkyMoon) defines += "#define MOON\n";
    if (v & kSkyStars) defines += "#define STARS\n";
    return sh.build("sky", (defines + kSkyVs).c_str(), (defines + kSkyFs).c_str());
}
bool buildDepth(GlShader& sh) {
    return sh.build("depth", kDepthVs, kDepthFs);
}

// Call this with the target vertex array and its vertex buffer bound, as uploadStatics does: each
// pointer call records the buffer bound at that moment. Refilling the same buffer later keeps the
// layout valid.
void setMeshVertexLayout() {
    glEnableVertexAttribArray(0);
    // The last argument is a byte offset into the bound buffer, not an address. Taking it and the
    // stride from MeshVertex keeps them right if its fields are reordered, but a changed component
    // type or count needs an edit here.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

}  // namespace engine::rendering
