// shader_program.cpp -- compile, link, report.
#include "platform/render/shader_program.h"

#include <cstring>

#include <atomic>

namespace gr {

namespace gl {
// GL keeps error flags until they are read, and each glGetError call returns one and clears it, so
// the loop runs until GL_NO_ERROR. An empty result means nothing was pending. Two pending flags
// read like "GL_INVALID_ENUM, GL_INVALID_VALUE", and either may stem from a much earlier call.
std::string drainErrors() {
  std::string out;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (!out.empty()) out += ", ";
    switch (e) {
      case GL_INVALID_ENUM:
        out += "GL_INVALID_ENUM";
        break;
      case GL_INVALID_VALUE:
        out += "GL_INVALID_VALUE";
        break;
      case GL_INVALID_OPERATION:
        out += "GL_INVALID_OPERATION";
        break;
      case GL_OUT_OF_MEMORY:
        out += "GL_OUT_OF_MEMORY";
        break;
      case GL_INVALID_FRAMEBUFFER_OPERATION:
        out += "GL_INVALID_FRAMEBUFFER_OPERATION";
        break;
      default:
        out += "GL error " + std::to_string(e);
    }
  }
  return out;
}
}  // namespace gl

namespace {
// Relaxed order is enough for both counters: they are plain tallies, and no other data is
// published through them.
std::atomic<std::uint64_t> gProgramsBuilt{0};
std::atomic<std::uint64_t> gCompilerReleases{0};

// Null lengths make GL read each part up to its terminating NUL and join the parts in order with
// nothing between them. `log` is written only on failure, when the result is 0 and no shader is
// left to delete.
GLuint compile(GLenum stage, const std::vector<const char*>& parts, std::string& log) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, GLsizei(parts.size()), parts.data(), nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminating NUL. It is 0 when the driver has no log, and
    // the buffer then still holds one byte.
    std::string text(std::size_t(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, text.data());
    log = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

std::uint64_t ShaderProgram::programsBuilt() {
  return gProgramsBuilt.load(std::memory_order_relaxed);
}

void ShaderProgram::releaseCompiler() {
  glReleaseShaderCompiler();
  gCompilerReleases.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t ShaderProgram::compilerReleases() {
  return gCompilerReleases.load(std::memory_order_relaxed);
}

// An id of 0 means build never got as far as creating a program. Otherwise the GL context must
// still be current here.
ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::build(const std::string& name, const std::vector<const char*>& vertexParts,
                                 const std::vector<const char*>& fragmentParts) {
  // Counted before compiling, so failed builds are included.
  gProgramsBuilt.fetch_add(1, std::memory_order_relaxed);
  std::string log;
  GLuint v = compile(GL_VERTEX_SHADER, vertexParts, log);
  if (!v) return "shader " + name + ": " + log;
  GLuint f = compile(GL_FRAGMENT_SHADER, fragmentParts, log);
  if (!f) {
    // The vertex stage already compiled and is not attached to anything yet, so it has to be freed
    // by hand.
    glDeleteShader(v);
    return "shader " + name + ": " + log;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it: GL frees it once the program goes, so program_ is
  // the one handle left to own.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::string text(std::size_t(std::max(len, 1)), '\0');
    glGetProgramInfoLog(program_, len, nullptr, text.data());
    // program_ keeps its id after a failed link, and the destructor deletes it.
    return "shader " + name + ": link: " + text;
  }
  return {};
}

// Tries the address first, then the text, and asks GL only for a name not met before. The set
// overloads go through here and write to the program in use, so use() must come before them.
GLint ShaderProgram::location(const char* name) {
  // The same address may later hold another name (a temporary string): compare it.
  if (auto hit = byAddress_.find(name); hit != byAddress_.end() && std::strcmp(hit->second.name, name) == 0)
    return hit->second.location;
  auto it = locations_.find(name);
  // A name the linked program lacks gives -1, which is cached like any other. glUniform calls
  // ignore location -1.
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
  // Points at the map's own key, not at the caller's string, so the later strcmp reads live
  // memory: unordered_map keys stay put through a rehash, and nothing here erases them.
  byAddress_[name] = ByAddress{it->first.c_str(), it->second};
  return it->second;
}

}  // namespace gr
