// Thumbnail decoding: any bytes give a picture within the limits, of the size it says, or a
// reason; never a read or write outside the buffers.
//
// With TIMBERLINE_FUZZ_SEED=FILE it writes a small JPEG there and exits: a seed.
#include <turbojpeg.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image_decode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seed = std::getenv("TIMBERLINE_FUZZ_SEED");
    if (!seed) return 0;
    std::vector<unsigned char> rgb(16 * 8 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 7);
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (tjCompress2(handle, rgb.data(), 16, 0, 8, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0) != 0)
        std::exit(1);
    std::ofstream(seed, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
    tjFree(jpeg);
    tjDestroy(handle);
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tl::ImageLimits limits{1024, 1024 * 1024};
    std::string error;
    auto picture =
        tl::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), limits, error);
    if (!picture) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (picture->width <= 0 || picture->height <= 0 || picture->width > limits.maxDimension ||
        picture->height > limits.maxDimension ||
        picture->rgba.size() != static_cast<std::size_t>(picture->width) *
                                    static_cast<std::size_t>(picture->height) * 4)
        __builtin_trap();
    return 0;
}
