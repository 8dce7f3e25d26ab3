/*
 * One list drives all the declarations, definitions and lookups: TL_GL_FUNCTIONS pairs each
 * function name with its pointer type and hands the pair to whatever macro it is given. It is
 * expanded here into extern declarations, and in gl_api.cpp into null pointers and then into the
 * body of load(). A GL context must be current when load() runs, and load() must have returned
 * nullptr before the pointers are relied on, since calling a null one is undefined. Adding a
 * function takes one new line in the list, written without "gl" because load() puts the prefix
 * back.
 */
#pragma once
// The OpenGL 3.3 core entry points the desktop renderer uses, loaded at run time from the
// context SDL created. They live in tl::gl with the "gl" prefix dropped (gl::DrawArrays), so
// they never clash with the symbols of the system's GL library or the UI back end's loader.
#include <GL/glcorearb.h>

namespace tl::gl {

// X(name, pointer type): every function we load.
#define TL_GL_FUNCTIONS(X)                                                     \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                                   \
    X(AttachShader, PFNGLATTACHSHADERPROC)                                     \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                                         \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                               \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                             \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                                       \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                               \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                                           \
    X(BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                               \
    X(BufferData, PFNGLBUFFERDATAPROC)                                         \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                 \
    X(Clear, PFNGLCLEARPROC)                                                   \
    X(ClearColor, PFNGLCLEARCOLORPROC)                                         \
    X(ClearDepth, PFNGLCLEARDEPTHPROC)                                         \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                                   \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                                   \
    X(CreateShader, PFNGLCREATESHADERPROC)                                     \
    X(CullFace, PFNGLCULLFACEPROC)                                             \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                                   \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                         \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                                   \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)                       \
    X(DeleteShader, PFNGLDELETESHADERPROC)                                     \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                                 \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                         \
    X(DepthFunc, PFNGLDEPTHFUNCPROC)                                           \
    X(DepthMask, PFNGLDEPTHMASKPROC)                                           \
    X(Disable, PFNGLDISABLEPROC)                                               \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                                         \
    X(DrawBuffer, PFNGLDRAWBUFFERPROC)                                         \
    X(Enable, PFNGLENABLEPROC)                                                 \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)               \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)               \
    X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)                     \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                                         \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                               \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                             \
    X(GenTextures, PFNGLGENTEXTURESPROC)                                       \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                               \
    X(GenerateMipmap, PFNGLGENERATEMIPMAPPROC)                                 \
    X(GetError, PFNGLGETERRORPROC)                                             \
    X(GetFloatv, PFNGLGETFLOATVPROC)                                           \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                                       \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                           \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                                     \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                             \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                                       \
    X(GetString, PFNGLGETSTRINGPROC)                                           \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                         \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                                       \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                                       \
    X(PolygonOffset, PFNGLPOLYGONOFFSETPROC)                                   \
    X(ReadBuffer, PFNGLREADBUFFERPROC)                                         \
    X(ReadPixels, PFNGLREADPIXELSPROC)                                         \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)                       \
    X(RenderbufferStorageMultisample, PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC) \
    X(Scissor, PFNGLSCISSORPROC)                                               \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                                     \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                                         \
    X(TexParameterf, PFNGLTEXPARAMETERFPROC)                                   \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                                   \
    X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                                   \
    X(FrontFace, PFNGLFRONTFACEPROC)                                           \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                                           \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                                           \
    X(Uniform2fv, PFNGLUNIFORM2FVPROC)                                         \
    X(Uniform3fv, PFNGLUNIFORM3FVPROC)                                         \
    X(Uniform4fv, PFNGLUNIFORM4FVPROC)                                         \
    X(UniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)                             \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                             \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                                         \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                       \
    X(Viewport, PFNGLVIEWPORTPROC)

// Turns X(Clear, PFNGLCLEARPROC) into `extern PFNGLCLEARPROC Clear;`, so gl::Clear(mask) reads
// like a plain function call but goes through a pointer. The extern matters: without it every
// source file including this header would define its own copy and the link would fail on
// duplicates. The single definition of each pointer comes from TL_GL_DEFINE in gl_api.cpp. The
// semicolon sits inside the macro because the list puts no separator between its entries.
#define TL_GL_DECLARE(name, type) extern type name;
// Name and type must belong together in each entry: load() uses reinterpret_cast, so the compiler
// accepts a mismatched pair and the call would then go through the wrong signature. Every entry is
// also mandatory, because load() reports failure for any one that is missing. The order of the
// list only decides which missing name is reported first; pointers before it are already set by
// then, later ones are not. The helper macro is dropped after use, while TL_GL_FUNCTIONS stays
// defined for gl_api.cpp.
TL_GL_FUNCTIONS(TL_GL_DECLARE)
#undef TL_GL_DECLARE

// Loads every entry point from the current context. Returns the name of the first one
// missing, or nullptr when all were found.
const char* load();

}  // namespace tl::gl
