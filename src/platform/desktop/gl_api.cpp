/*
 * Defines one null pointer per entry of TL_GL_FUNCTIONS and fills them through SDL, stopping at
 * the first function that cannot be found.
 */
#include "platform/desktop/gl_api.h"

#include <SDL2/SDL_video.h>

namespace tl::gl {

#define TL_GL_DEFINE(name, type) type name = nullptr;
TL_GL_FUNCTIONS(TL_GL_DEFINE)
#undef TL_GL_DEFINE

const char* load() {
// For Clear this looks up "glClear"; the return leaves load() itself.
#define TL_GL_LOAD(name, type)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) return "gl" #name;
    TL_GL_FUNCTIONS(TL_GL_LOAD)
#undef TL_GL_LOAD
    return nullptr;
}

}  // namespace tl::gl
