/*
 * Keeps one table of the OpenGL functions in use and turns it into a struct of typed function
 * pointers, with one shared instance named gl. The table is a macro that takes another macro and
 * applies it to each row, so a single list can serve both the declarations here and a loader that
 * walks it. A call such as gl.Clear(mask) goes through the pointer held for that function. The
 * order is fixed: a context is made current, loadGl() runs, and only then may gl be used.
 */
#pragma once
// The OpenGL entry points the renderers use, filled by the platform that made the context
// (through SDL on the desktop, linked to WebGL 2 in the browser).
//
// Only functions that exist both in OpenGL 3.3 core and in OpenGL ES 3.0 are listed, so the same
// renderer runs on either context (and later on phones). Types and constants come from the core
// profile header; the addresses come from whichever driver created the current context.

#include <GL/glcorearb.h>

namespace platform::gl {

// Each row pairs a pointer type from glcorearb.h with the function's name less its gl prefix, so a
// loader can build the full name by joining the two: ActiveTexture gives glActiveTexture. To add a
// function, add a row, with a backslash on each row but the last. A row must not end in a //
// comment, because lines are joined before comments are removed and the rest of the list would
// vanish into it. A function such as glPolygonMode does not belong here, since OpenGL ES 3.0 lacks
// it.
#define ROADBLITZ_GL_FUNCTIONS(X)                                                                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                 \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLCULLFACEPROC, CullFace)                                                                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                         \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                         \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                       \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                                                     \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                               \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                       \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVIEWPORTPROC, Viewport)

// The pointers start null, and calling one before loading is undefined behaviour, most often a
// crash. On some platforms, Windows among them, the addresses a driver gives out belong to the
// context that was current at the time, so a new context needs loadGl() again. The members leave
// out the gl prefix, which keeps them apart from functions of the full name in a system's own
// OpenGL headers.
struct GlApi {
// Turns one row into one member: the row for Clear becomes PFNGLCLEARPROC Clear = nullptr; with
// the semicolon included, because the rows follow one another with nothing between them. It is
// undefined again right after its single use, so the name does not leak into the files that
// include this header.
#define ROADBLITZ_GL_DECLARE(type, name) type name = nullptr;
    // Expands to one declaration per row, in the order of the list, which is why this line has no
    // semicolon of its own. A function listed twice would declare the same member twice, and a
    // misspelt type would name nothing, so both mistakes stop the build here.
    ROADBLITZ_GL_FUNCTIONS(ROADBLITZ_GL_DECLARE)
#undef ROADBLITZ_GL_DECLARE
};

/// The entry points of the current context; valid after loadGl() succeeded.
extern GlApi gl;

/// Loads every entry point for the context that is current now. Throws std::runtime_error naming
/// the first missing function. Each platform defines it (sdl/GlApiSdl.cpp, web/GlApiWeb.cpp).
void loadGl();

} // namespace platform::gl
