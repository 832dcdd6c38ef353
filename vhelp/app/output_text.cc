// Writing a topic's text for copying and printing.
#include "vhelp/app/output_text.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.hh"

namespace vhelp {

// Builds the text of a topic and appends text to a file, carrying on after partial or interrupted
// writes.
std::string output_text(const std::vector<std::string>& lines, bool utf8) {
    std::string out;
    for (const std::string& line : lines) {
        for (char ch : line) {
            const uint8_t c = static_cast<uint8_t>(ch);
            // Code page 437 has glyphs below 0x20 too, so these are converted as well.
            if (utf8 && (c >= 0x80 || c < 0x20)) out += virno::platform::cp437_utf8(c);
            else out += ch;
        }
        out += '\n';
    }
    return out;
}

bool append_to_copy_file(const std::string& path, std::string_view text, bool& existed) {
    struct stat st {};
    // Must come before open, which creates a missing file.
    existed = ::stat(path.c_str(), &st) == 0;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && !text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else text.remove_prefix(static_cast<size_t>(n));
    }
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}  // namespace vhelp
