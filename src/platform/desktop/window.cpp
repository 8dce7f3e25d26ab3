#include "platform/desktop/window.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/desktop/gl_api.h"

namespace tl {

namespace {

void requestContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere: fine for pictures, but a
    // window there would be a game nobody can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.hidden && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    // Smooth edges where the display offers them; a plain context otherwise (software GL on
    // a virtual display often has no multisampled visuals).
    for (int samples : {4, 0}) {
        requestContext(samples);
        w->window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!w->window_) continue;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) break;
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->window_ || !w->context_) {
        error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        return nullptr;
    }
    if (const char* missing = gl::load()) {
        error = std::string("the OpenGL driver lacks ") + missing;
        return nullptr;
    }
    // Adaptive sync first, then plain vsync; a driver that has neither is paced by the caller.
    w->vsync_ =
        options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    if (!options.hidden) SDL_SetWindowMinimumSize(w->window_, 320, 180);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

bool Window::setFullscreen(bool on) {
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace tl
