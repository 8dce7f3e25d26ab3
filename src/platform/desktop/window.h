#pragma once
// The desktop window and its OpenGL 3.3 core context.
#include <memory>
#include <string>

struct SDL_Window;

namespace tl {

struct WindowOptions {
    const char* title = "Timberline";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // offscreen work: a context without anything on screen
    bool vsync = true;
};

class Window {
public:
    // Opens the window, creates the context and loads the GL functions; nullptr and `error`
    // when any of it fails (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    // Window size in screen units (mouse coordinates) and in framebuffer pixels (they differ
    // on high-density screens).
    void windowSize(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    // Whether present() waits for the display's refresh.
    bool vsync() const { return vsync_; }
    void present();
    // Full screen at the desktop's resolution, or back to the window. False when the system
    // refuses.
    bool setFullscreen(bool on);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace tl
