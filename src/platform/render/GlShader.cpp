/*
 * Turns GLSL text into a linked GL program and feeds it uniform values. The process-wide ES flag
 * picks the header that build() puts before both sources, so it has to be set before the first
 * build. After a successful build, callers bind the program with use() and then call set(), which
 * finds the uniform through the cache in loc().
 */
#include "platform/render/GlShader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/GpuResources.h"

namespace engine {
namespace {
bool g_es = false;

// Returns 0 on failure, which GL never hands out as a shader name, so build() can test the result
// directly.
unsigned compile(const std::string& name, GLenum type, const std::string& src) {
    unsigned s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        int len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so data() is a valid empty string even when the driver reports
        // no log.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        logError("render", "shader {} ({}) does not compile: {}", name,
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlShader::~GlShader() {
    if (program_ && GpuResources::contextAlive()) glDeleteProgram(program_);
}

void GlShader::setEs(bool es) {
    g_es = es;
}
bool GlShader::es() {
    return g_es;
}
std::string GlShader::header() {
    return g_es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                  "precision highp sampler2DShadow;\n"
                : "#version 330 core\n";
}

bool GlShader::build(const std::string& name, const char* vertex, const char* fragment) {
    name_ = name;
    unsigned vs = compile(name, GL_VERTEX_SHADER, header() + vertex);
    // Both stages compile before either result is checked, so one run logs the errors of both.
    unsigned fs = compile(name, GL_FRAGMENT_SHADER, header() + fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only flagged for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        logError("render", "shader {} does not link: {}", name, log);
        glDeleteProgram(program_);
        // Back to 0 so the destructor does not delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

void GlShader::use() const {
    glUseProgram(program_);
}

int GlShader::loc(const char* u) {
    auto it = locs_.find(u);
    if (it != locs_.end()) return it->second;
    int l = glGetUniformLocation(program_, u);
    // A uniform that was not found is cached as -1 too; GL ignores writes to that location, so
    // setting it does nothing.
    locs_.emplace(u, l);
    return l;
}

// glUniform writes to the program in use, so use() has to come before any set().
void GlShader::set(const char* u, float v) {
    glUniform1f(loc(u), v);
}
void GlShader::set(const char* u, int v) {
    glUniform1i(loc(u), v);
}
void GlShader::set(const char* u, glm::vec2 v) {
    glUniform2fv(loc(u), 1, glm::value_ptr(v));
}
void GlShader::set(const char* u, glm::vec3 v) {
    glUniform3fv(loc(u), 1, glm::value_ptr(v));
}
void GlShader::set(const char* u, glm::vec4 v) {
    glUniform4fv(loc(u), 1, glm::value_ptr(v));
}
void GlShader::set(const char* u, const glm::mat4& m) {
    glUniformMatrix4fv(loc(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlShader::set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(loc(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
