/*
 * Holds a surface's look as a shader name plus values, and works out from that name whether it
 * counts as see-through, unlit, sky or glossy. By-name setters and getters send a few known names
 * to the public fields and keep other floats and colours in maps owned by the material.
 */
#include "platform/render/Material.h"

namespace engine {

Material::Material(std::string shader, glm::vec4 c) : shaderName(std::move(shader)), color(c) {}

std::shared_ptr<Material> Material::create(std::string shader, glm::vec4 c) {
    return std::make_shared<Material>(std::move(shader), c);
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(shaderName, color);
    // The texture object is shared with the source; the maps and plain values are copied.
    m->mainTexture = mainTexture;
    m->mainTextureOffset = mainTextureOffset;
    m->mainTextureScale = mainTextureScale;
    m->glossiness = glossiness;
    m->floats_ = floats_;
    m->colors_ = colors_;
    return m;
}

void Material::setColor(std::string_view property, glm::vec4 c) {
    if (property == "_Color")
        color = c;
    else
        colors_[std::string(property)] = c;
}

glm::vec4 Material::getColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(0, 0, 0, 0) : it->second;
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
    if (property == "_MainTex") mainTextureOffset = offset;
}

void Material::setFloat(std::string_view property, float value) {
    if (property == "_Glossiness")
        glossiness = value;
    else
        floats_[std::string(property)] = value;
}

float Material::getFloat(std::string_view property, float fallback) const {
    // An unset glossiness reports the shader's own gloss and ignores the fallback:
    // "Reflective/Bumped Specular" left at -1 gives 0.8.
    if (property == "_Glossiness") return glossiness < 0 ? gloss() : glossiness;
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::isTransparent() const {
    return shaderName.starts_with("Transparent/");
}
bool Material::isUnlit() const {
    // "Transparent/Unlit" needs its own test because it does not start with "Unlit/"; it counts as
    // both unlit and transparent.
    return shaderName == "Unlit" || shaderName.starts_with("Unlit/") ||
           shaderName == "Transparent/Unlit";
}
bool Material::isSky() const {
    return shaderName.starts_with("Skybox/");
}

float Material::gloss() const {
    if (glossiness >= 0) return glossiness;
    if (shaderName.find("Specular") != std::string::npos) return 0.8f;
    return 0.15f;
}

}  // namespace engine
