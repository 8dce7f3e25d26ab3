// Decoding pictures from outside: PNG and JPEG only, sizes checked from the header, damaged
// and cut-short files refused rather than padded or read past their end.
#include "platform/image/image_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/test_images.h"

namespace {

using testing_support::jpegBytes;
using testing_support::pngBytes;

// The CRC-32 that PNG uses, worked out bit by bit over the half-open range [begin, end). It starts
// from all ones and is inverted at the end.
std::uint32_t crc32(const std::string& bytes, std::size_t begin, std::size_t end) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = begin; i < end; ++i) {
        // The cast matters where char is signed: a byte such as 0x80 would otherwise widen to
        // 0xffffff80 and disturb the upper bits.
        crc ^= static_cast<unsigned char>(bytes[i]);
        // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites `size` bytes in place, the most significant first; the string must already reach that
// far. For example 65 in two bytes is 00 41, and 40 in four bytes is 00 00 00 28.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<char>((value >> (8 * (size - 1 - i))) & 0xff);
}

// A valid PNG whose header claims another size (its CRC made right again), so only the size
// check stands between it and a buffer of that size.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = pngBytes(1, 1);
    // A PNG opens with an 8-byte signature, then the header chunk's length and type at 4 bytes
    // each, which puts the width at 16 and the height at 20.
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    // The CRC covers the chunk's type and its 13 data bytes, 12 to 28, but not its length. It has
    // to be computed after both sizes are written.
    putBigEndian(png, 29, crc32(png, 12, 29), 4);
    return png;
}

std::string jpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string jpeg = jpegBytes(8, 8);
    // The baseline frame header: a 2-byte marker, a 2-byte length and 1 byte of precision, then
    // the height at +5 and the width at +7. JPEG has no checksum here to put right.
    const std::size_t sof = jpeg.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    putBigEndian(jpeg, sof + 5, height, 2);
    putBigEndian(jpeg, sof + 7, width, 2);
    return jpeg;
}

// Decodes and also checks the contract on every call: the error text is empty exactly when a
// texture comes back.
std::unique_ptr<tl::Texture> decode(const std::string& bytes, tl::ImageLimits limits = {}) {
    std::string error;
    std::unique_ptr<tl::Texture> t = tl::decodeImage(bytes, limits, error);
    EXPECT_EQ(t == nullptr, !error.empty()) << error;
    return t;
}

TEST(ImageDecodeTest, PngAndJpegDecodeToRgba) {
    auto png = decode(pngBytes(3, 2));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    ASSERT_EQ(png->rgba.size(), 3u * 2u * 4u);
    // Four bytes a pixel, so index 4 is the second pixel's red and index 3 the first pixel's
    // alpha.
    EXPECT_EQ(png->rgba[4], 11);  // second pixel's red, as written
    EXPECT_EQ(png->rgba[3], 255);

    auto jpeg = decode(jpegBytes(16, 8));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
    ASSERT_EQ(jpeg->rgba.size(), 16u * 8u * 4u);
    // JPEG is lossy, so colours are only near what was written. It carries no alpha, so the
    // decoder's 255 is exact.
    EXPECT_NEAR(jpeg->rgba[0], 10, 8);
    EXPECT_NEAR(jpeg->rgba[2], 30, 8);
    EXPECT_EQ(jpeg->rgba[3], 255);
}

TEST(ImageDecodeTest, SizesOverTheLimitsAreRefusedFromTheHeader) {
    // At most 64 pixels a side and 1000 in all. The cases break one limit at a time: 65 x 1 is
    // only 65 pixels, while 40 x 40 has short sides but 1600 pixels.
    const tl::ImageLimits small{64, 1000};
    struct Case {
        const char* name;
        std::string bytes;
        tl::ImageLimits limits;
    };
    // The huge claims would overflow careless arithmetic: 60000 x 60000 is 3.6 billion pixels,
    // more than a signed 32-bit integer holds, even before the four bytes a pixel.
    const Case cases[] = {
        {"PNG wider than the side limit", pngClaiming(65, 1), small},
        {"PNG over the pixel budget", pngClaiming(40, 40), small},
        {"PNG claiming 2^31 pixels a side", pngClaiming(0x7fffffffu, 0x7fffffffu), {}},
        {"PNG claiming 60000 x 60000", pngClaiming(60000, 60000), {}},
        {"JPEG taller than the side limit", jpegClaiming(8, 65), small},
        {"JPEG over the pixel budget", jpegClaiming(40, 40), small},
        {"JPEG claiming 65000 x 65000", jpegClaiming(65000, 65000), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(tl::decodeImage(c.bytes, c.limits, error), nullptr);
        EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
    }
    // At the limits exactly, pictures are read.
    EXPECT_TRUE(decode(pngBytes(64, 15), small));
    // 40 x 25 is exactly 1000 pixels; the PNG above has a side of exactly 64.
    EXPECT_TRUE(decode(jpegBytes(40, 25), small));
}

TEST(ImageDecodeTest, OtherFormatsAndDamagedFilesAreRefused) {
    const std::string png = pngBytes(32, 32);
    const std::string jpeg = jpegBytes(32, 32);
    std::string badCrc = png;
    // Byte 30 lies inside the header's CRC, at 29 to 32. An XOR with a non-zero value is sure to
    // change it, and the rest of the file stays intact.
    badCrc[30] = static_cast<char>(badCrc[30] ^ 0x55);
    // The cut files begin correctly, so the signature alone cannot turn them away. The last one
    // lacks only JPEG's two-byte end marker and must still be refused.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "this is not a picture"},
        {"GIF", "GIF89a\x01\x00\x01\x00\x80\x00\x00"},
        {"BMP", std::string("BM") + std::string(60, '\0')},
        {"PNG signature only", png.substr(0, 8)},
        {"PNG with a damaged header CRC", badCrc},
        {"PNG cut in half", png.substr(0, png.size() / 2)},
        {"JPEG markers only", jpeg.substr(0, 4)},
        {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG without its end", jpeg.substr(0, jpeg.size() - 2)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(decode(bytes), nullptr);
    }
}

TEST(ImageDecodeTest, EveryCutOfAValidFileEndsCleanly) {
    // Under the sanitizers this also shows that no cut reads past the data it was given.
    for (const std::string& whole : {pngBytes(9, 7), jpegBytes(9, 7)}) {
        // Starts at the empty string and stops one byte short of the whole file, so something is
        // missing from each cut.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            std::string cut = whole.substr(0, n);
            auto t = decode(cut);
            // A cut may still decode, but then the buffer must have the full 9 x 7 size.
            if (t) {
                EXPECT_EQ(t->rgba.size(), 9u * 7u * 4u) << n;
            }
        }
    }
}

}  // namespace
