/*
 * Opens the path, inspects the resulting descriptor rather than the path again, and appends blocks
 * of up to 64 KiB to the caller's string until end of file. The size cap is tested twice, first on
 * the measured size and then as each block arrives. Each failure goes through one lambda that
 * fills in the message and yields false.
 */
#include "platform/app/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tl {

bool readWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                   std::string& error) {
    auto fail = [&error](const std::string& why) {
        error = "cannot read (" + why + ")";
        return false;
    };
    // O_NONBLOCK: opening a FIFO someone named must not hang; it is refused below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every return below, early or late.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    const auto tooLarge = [&] {
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    };
    // The cap is inclusive: with maxBytes 10, a file of 10 bytes passes and one of 11 is refused.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    // Until here a failure leaves the caller's text as it was; a failure in the loop can leave
    // part of the file in it.
    text.clear();
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any data came, so the same read is tried again.
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace tl
