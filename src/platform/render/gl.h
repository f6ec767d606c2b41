// gl.h -- the one include of the OpenGL ES 3.0 API for the renderer.
//
// Everything in render/ includes GL through this header so that a browser (WebGL2)
// or phone build changes one line. Shaders target "#version 300 es".
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace gr::gl {

// Returns "" when no GL error is pending, else the names of the pending errors.
std::string drainErrors();

// Makes `texture` a new immutable 2D texture of `format` at this size, bound, filtered
// linearly and clamped at its edges: the render targets' and shadow maps' common form.
void makeClampedTexture(GLuint& texture, GLenum format, int width, int height);

}  // namespace gr::gl
