/*
 * Fills an RGBA buffer and has stb encode it as PNG or JPEG without touching a file: the encoder
 * passes its output to appendTo, which gathers it in the string returned to the caller.
 */
#include "support/test_images.h"

#include <cstdint>
#include <vector>

// A private copy: the test program also links the shared stb library, whose stbi_write_*
// functions this one must not stand in for.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace testing_support {

namespace {

std::vector<std::uint8_t> testPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are packed without padding: in a picture 4 wide, pixel (2, 1) starts at byte (1
            // * 4 + 2) * 4 = 24.
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4];
            // The cast wraps past 255, so columns stay distinct up to width 246 and rows up to
            // height 236.
            p[0] = static_cast<std::uint8_t>(10 + x);
            p[1] = static_cast<std::uint8_t>(20 + y);
            p[2] = 30;
            p[3] = 255;
        }
    return pixels;
}

// Appends rather than assigns, since stb may deliver one picture in several calls.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string pngBytes(int width, int height) {
    std::vector<std::uint8_t> pixels = testPixels(width, height);
    std::string out;
    stbi_write_png_to_func(&appendTo, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

std::string jpegBytes(int width, int height) {
    std::vector<std::uint8_t> pixels = testPixels(width, height);
    std::string out;
    // JPEG has no alpha, so the fourth channel is dropped; 95 is the quality out of 100.
    stbi_write_jpg_to_func(&appendTo, &out, width, height, 4, pixels.data(), 95);
    return out;
}

}  // namespace testing_support
