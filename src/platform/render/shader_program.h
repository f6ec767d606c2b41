// shader_program.h -- a linked GLSL ES 3.0 program and its uniform locations.
//
// Sources are joined from pieces (a shared header, shared functions, the stage's
// own code) so the lit, sky and particle shaders paint the sky and tone-map alike.
// Uniform locations are looked up once and cached by name; a second table keyed by
// the name's address answers the renderer's literal names without hashing a string. The renderer keeps its
// programs for its whole life, so scene loads after the first of a kind compile
// nothing: `programsBuilt` counts every build in the process, to show it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl.h"

namespace gr {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; returns "" or the compiler's log with the program's name.
  std::string build(const std::string& name, const std::vector<const char*>& vertexParts,
                    const std::vector<const char*>& fragmentParts);
  // Builds attempted in this process, by every renderer.
  static std::uint64_t programsBuilt();
  // Gives back the compiler's own memory until the next build (glReleaseShaderCompiler);
  // compilerReleases counts the calls in this process.
  static void releaseCompiler();
  static std::uint64_t compilerReleases();
  void use() const { glUseProgram(program_); }
  GLuint id() const { return program_; }

  GLint location(const char* name);
  void set(const char* name, float v) { glUniform1f(location(name), v); }
  void set(const char* name, int v) { glUniform1i(location(name), v); }
  void set(const char* name, Vec2 v) { glUniform2f(location(name), v.x, v.y); }
  void set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
  void set(const char* name, Vec4 v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
  void set(const char* name, const Mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
  struct ByAddress {
    const char* name;
    GLint location;
  };
  std::unordered_map<const char*, ByAddress> byAddress_;
};

}  // namespace gr
