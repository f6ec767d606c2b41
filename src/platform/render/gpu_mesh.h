// gpu_mesh.h -- a mesh uploaded to the GPU, drawable many times in one instanced call.
//
// Vertex attributes 0..2 are position, normal and UV; 3..6 are the per-instance
// model matrix, read from whatever instance buffer the caller binds before drawing.
#pragma once

#include <cstddef>

#include "platform/render/gl.h"
#include "platform/render/mesh_data.h"

namespace gr {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Draws `count` instances whose matrices start at byte `offset` of `instanceBuffer`.
  void drawInstanced(GLuint instanceBuffer, std::size_t offset, int count) const;
  int indexCount() const { return indexCount_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int indexCount_ = 0;
};

}  // namespace gr
