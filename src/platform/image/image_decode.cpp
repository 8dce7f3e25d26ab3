/*
 * Turns PNG or JPEG bytes into an RGBA8 Texture, picking the decoder from the first bytes of the
 * data. Both decoders follow the same path: read the header, check the size against the limits,
 * allocate the pixels, then decode into them. A failure at any step returns nullptr, and the
 * library handles are freed by their unique_ptr on every way out.
 */
#include "platform/image/image_decode.h"

#include <spng.h>
#include <turbojpeg.h>

#include <cstring>

namespace tl {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The start-of-image marker plus the first byte of the marker after it, so JFIF and Exif files
// both match.
constexpr unsigned char kJpegSignature[3] = {0xff, 0xd8, 0xff};

// Text and metadata chunks a thumbnail does not need are still read; these bound what
// libspng keeps of them.
constexpr std::size_t kMaxChunkBytes = 1 << 20;
// 4 MiB in total, against 1 MiB for a single chunk.
constexpr std::size_t kMaxChunkCache = 4 << 20;

// The length is tested first so that memcmp never reads past the end of short input.
bool startsWith(std::string_view bytes, const unsigned char* signature, std::size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), signature, size) == 0;
}

// Checks the size from the header; true when a picture of it may be decoded.
bool withinLimits(std::uint64_t width, std::uint64_t height, const ImageLimits& limits,
                  std::string& error) {
    // Sides are compared before the product, and in 64 bits, so width * height cannot overflow.
    // With the default limits 4096x4096 just passes and 4097x1 fails on its side; with maxPixels
    // at 1000000, 1200x900 is refused for its 1080000 pixels.
    const auto maxSide = static_cast<std::uint64_t>(limits.maxDimension);
    if (width == 0 || height == 0 || width > maxSide || height > maxSide ||
        width * height > limits.maxPixels) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is over the limit of " + std::to_string(limits.maxDimension) +
                " on a side and " + std::to_string(limits.maxPixels) + " pixels";
        return false;
    }
    return true;
}

std::unique_ptr<Texture> decodePng(std::string_view bytes, const ImageLimits& limits,
                                   std::string& error) {
    struct FreeContext {
        void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
    };
    std::unique_ptr<spng_ctx, FreeContext> ctx(spng_ctx_new(0));
    if (!ctx) {
        error = "cannot start the PNG decoder";
        return nullptr;
    }
    // Returns nullptr so that a caller can record the reason and leave in one statement.
    auto failed = [&error](const char* what, int rc) {
        error = std::string(what) + ": " + spng_strerror(rc);
        return nullptr;
    };
    const auto side = static_cast<std::uint32_t>(limits.maxDimension);
    int rc = spng_set_image_limits(ctx.get(), side, side);
    // Each setup call runs only if the one before succeeded, so rc keeps the first error.
    if (rc == 0) rc = spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCache);
    if (rc == 0) rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    if (rc != 0) return failed("cannot start the PNG decoder", rc);
    spng_ihdr header{};
    rc = spng_get_ihdr(ctx.get(), &header);
    // libspng applies the side limits set above while reading the header, so an oversized picture
    // stops here, before withinLimits; these codes are given a message that names the limit.
    if (rc == SPNG_EWIDTH || rc == SPNG_EHEIGHT || rc == SPNG_EUSER_WIDTH ||
        rc == SPNG_EUSER_HEIGHT) {
        error = "PNG header: the picture is over the limit of " +
                std::to_string(limits.maxDimension) + " on a side";
        return nullptr;
    }
    if (rc != 0) return failed("PNG header", rc);
    // libspng was told only the side limits, so the pixel count is tested here, before the buffer
    // is sized.
    if (!withinLimits(header.width, header.height, limits, error)) return nullptr;
    std::size_t size = 0;
    rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    if (rc != 0) return failed("PNG header", rc);
    auto texture = std::make_unique<Texture>();
    texture->width = static_cast<int>(header.width);
    texture->height = static_cast<int>(header.height);
    texture->rgba.resize(size);
    // SPNG_DECODE_TRNS applies the tRNS chunk to alpha; without it, pictures that store
    // transparency that way would come out opaque. If decoding fails, the partly filled texture is
    // discarded.
    rc = spng_decode_image(ctx.get(), texture->rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (rc != 0) return failed("cannot decode the PNG picture", rc);
    return texture;
}

std::unique_ptr<Texture> decodeJpeg(std::string_view bytes, const ImageLimits& limits,
                                    std::string& error) {
    struct Destroy {
        void operator()(void* handle) const { tjDestroy(handle); }
    };
    std::unique_ptr<void, Destroy> handle(tjInitDecompress());
    if (!handle) {
        error = "cannot start the JPEG decoder";
        return nullptr;
    }
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto length = static_cast<unsigned long>(bytes.size());
    // The header call requires subsampling and colorspace, but only the size is used afterwards.
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, length, &width, &height, &subsampling,
                            &colorspace) != 0) {
        error = std::string("JPEG header: ") + tjGetErrorStr2(handle.get());
        return nullptr;
    }
    if (width < 0 || height < 0 ||
        !withinLimits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), limits,
                      error)) {
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->width = width;
    texture->height = height;
    // Each side is widened before multiplying, so the byte count is not computed in int. A
    // 4096x4096 picture takes 67108864 bytes.
    texture->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A damaged or cut-short stream is an error, not a picture padded with grey; progressive
    // files with an absurd number of scans are refused rather than decoded for minutes.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    // A pitch of 0 means tightly packed rows of width * 4 bytes, matching the buffer. JPEG has no
    // transparency, so TJPF_RGBA fills alpha with 255.
    if (tjDecompress2(handle.get(), data, length, texture->rgba.data(), width, 0, height, TJPF_RGBA,
                      flags) != 0) {
        error = std::string("cannot decode the JPEG picture: ") + tjGetErrorStr2(handle.get());
        return nullptr;
    }
    return texture;
}

}  // namespace

// The error text is written only on failure and left as it was on success, so callers should test
// the returned pointer.
std::unique_ptr<Texture> decodeImage(std::string_view bytes, const ImageLimits& limits,
                                     std::string& error) {
    if (bytes.empty()) {
        error = "no data";
        return nullptr;
    }
    if (startsWith(bytes, kPngSignature, sizeof kPngSignature))
        return decodePng(bytes, limits, error);
    if (startsWith(bytes, kJpegSignature, sizeof kJpegSignature))
        return decodeJpeg(bytes, limits, error);
    error = "not a PNG or JPEG picture";
    return nullptr;
}

}  // namespace tl
