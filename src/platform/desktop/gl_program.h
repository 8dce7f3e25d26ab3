#pragma once
// A linked GLSL program and a mesh uploaded to the GPU.
#include <string>
#include <vector>

#include "platform/desktop/gl_api.h"
#include "platform/desktop/shape_meshes.h"

namespace tl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` holds the compiler's log.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// Positions at attribute 0, normals at attribute 1, texture coordinates at attribute 2.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // `mode`: how the vertices make primitives (GL_TRIANGLES, GL_LINES).
    void upload(const std::vector<MeshVertex>& vertices, GLenum mode = GL_TRIANGLES);
    void draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei count_ = 0;
    GLenum mode_ = GL_TRIANGLES;
};

}  // namespace tl
