#pragma once
// A linked GL program built from GLSL written once for both desktop GL 3.3 core and GLES 3.00:
// sources start without a #version line and get "#version 330 core" or "#version 300 es" (with
// default precisions) in front.
#include <glm/glm.hpp>
#include <map>
#include <string>

namespace engine {

class GlShader {
  public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    static void setEs(bool es);
    static bool es();
    static std::string header();

    // False, with a log line naming the shader and the compiler's message, on failure.
    bool build(const std::string& name, const char* vertex, const char* fragment);
    void use() const;
    unsigned id() const { return program_; }
    int loc(const char* uniform);

    void set(const char* u, float v);
    void set(const char* u, int v);
    void set(const char* u, glm::vec2 v);
    void set(const char* u, glm::vec3 v);
    void set(const char* u, glm::vec4 v);
    void set(const char* u, const glm::mat4& m);
    void set(const char* u, const glm::mat3& m);

  private:
    unsigned program_ = 0;
    std::string name_;
    std::map<std::string, int, std::less<>> locs_;
};

}  // namespace engine
