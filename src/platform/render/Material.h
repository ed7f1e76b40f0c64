#pragma once
// How a surface looks: a shader by name, a colour, a main texture with offset and scale, and
// named values. Materials are shared (std::shared_ptr): changing the colour of a car's paint
// material repaints every renderer that uses it, the way the garage expects.
//
// Shader names the game looks up:
//   "Standard"                     opaque, diffuse with a little gloss (the default)
//   "Unlit"                        colour × texture, no light, no fog
//   "Reflective/Bumped Specular"   opaque and glossy (cars)
//   "Transparent/Bumped Specular"  see-through (ghost cars), glossy, alpha from the colour (a
//                                  fully opaque colour draws at kDefaultSeeThroughAlpha)
//   "Transparent/Unlit"            see-through, no light (the scrolling safe-zone band)
//   "Skybox/Procedural"            a sky (see Sky.h); "_Rotation" turns it, in degrees
// Any other name renders as "Standard" and logs once.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

class Material {
  public:
    static constexpr float kDefaultSeeThroughAlpha = 0.45f;

    explicit Material(std::string shaderName = "Standard", glm::vec4 color = {1, 1, 1, 1});
    static std::shared_ptr<Material> create(std::string shaderName = "Standard",
                                            glm::vec4 color = {1, 1, 1, 1});
    // A copy with its own values (Unity's `new Material(other)`).
    std::shared_ptr<Material> clone() const;

    std::string shaderName;
    glm::vec4 color{1, 1, 1, 1};  // "_Color"
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 mainTextureOffset{0.0f};  // "_MainTex" offset, in repeats
    glm::vec2 mainTextureScale{1.0f};   // "_MainTex" scale (repeats across the UVs)
    float glossiness = -1;              // <0: the shader's own

    // By-name properties. "_Color" and "_MainTex" map to the fields above; other names are kept
    // as values of their own (reading an unknown name gives the fallback).
    void setColor(std::string_view property, glm::vec4 c);
    glm::vec4 getColor(std::string_view property) const;
    void setTextureOffset(std::string_view property, glm::vec2 offset);
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property, float fallback = 0.0f) const;

    void setShader(std::string name) { shaderName = std::move(name); }
    bool isTransparent() const;
    bool isUnlit() const;
    bool isSky() const;
    // 0 = matte … 1 = mirror-like highlight.
    float gloss() const;

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace engine
