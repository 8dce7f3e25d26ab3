/*
 * Builds a linked program from two shader sources and puts a vertex list into a GPU buffer that
 * can be drawn. GL is reached through the pointers of gl_api, so load() must have succeeded and
 * the context must be current, also when the destructors run. build() sends both stages through
 * compile() and frees what it made when a step fails. upload() records the vertex layout in a
 * vertex array object, so draw() only has to bind that.
 */
#include "platform/desktop/gl_program.h"

#include <cstddef>

namespace tl {

namespace {

// Returns 0 on failure, with the shader already deleted and `error` naming the stage, as in
// "vertex shader: ...".
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = gl::CreateShader(kind);
    gl::ShaderSource(shader, 1, &source, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    gl::DeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) gl::DeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, vs);
    gl::AttachShader(id_, fs);
    gl::LinkProgram(id_);
    // The shaders are still attached, so GL only marks them for deletion and frees them along with
    // the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    // The log belongs to the program, so it is copied out before the program is deleted.
    gl::GetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    gl::DeleteProgram(id_);
    id_ = 0;
    return false;
}

GpuMesh::~GpuMesh() {
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const std::vector<MeshVertex>& vertices, GLenum mode) {
    mode_ = mode;
    if (!vao_) gl::GenVertexArrays(1, &vao_);
    if (!vbo_) gl::GenBuffers(1, &vbo_);
    // Bound before the attribute calls because they are recorded in the bound vertex array, and
    // each VertexAttribPointer also captures the buffer bound at that moment.
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Keeps later attribute setup elsewhere from changing this mesh's layout.
    gl::BindVertexArray(0);
    count_ = static_cast<GLsizei>(vertices.size());
}

// The caller chooses the program and its uniforms beforehand; the vertex array stays bound
// afterwards.
void GpuMesh::draw() const {
    gl::BindVertexArray(vao_);
    gl::DrawArrays(mode_, 0, count_);
}

}  // namespace tl
