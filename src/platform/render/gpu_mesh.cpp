// gpu_mesh.cpp -- VAO set-up and instanced draws.
#include "platform/render/gpu_mesh.h"

#include "platform/render/gl_work_clock.h"

namespace gr {

// Uploads a mesh once into static buffers, then draws many copies per call, each taking sixteen
// floats from the caller's buffer. The VAO keeps the vertex layout between draws, and the
// destructor too needs the GL context current.
GpuMesh::GpuMesh(const MeshData& data) : indexCount_(int(data.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // The VAO records this binding, so it must be bound here; drawInstanced then needs no index
  // buffer of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  // Attributes 3 to 6 advance once per instance; their pointers wait until drawInstanced knows the
  // buffer.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribDivisor(3 + i, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::drawInstanced(GLuint instanceBuffer, std::size_t offset, int count) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Each pointer call captures the bound array buffer, so the bind comes first. The offset picks
  // the first instance: at 128, the third, attribute 5 (i = 2) starts at byte 160.
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16,
                          reinterpret_cast<void*>(offset + sizeof(float) * 4 * i));
  {
    const gl::WorkScope timed;
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
  }
  glBindVertexArray(0);
}

}  // namespace gr
