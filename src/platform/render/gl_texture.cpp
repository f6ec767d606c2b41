// gl_texture.cpp -- the render targets' texture set-up.
#include "platform/render/gl.h"

namespace gr::gl {

// Immutable storage cannot be resized, so another size needs another call; the handle is
// overwritten, and deleting the old texture is left to the caller. The new one stays bound.
void makeClampedTexture(GLuint& texture, GLenum format, int width, int height) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace gr::gl
