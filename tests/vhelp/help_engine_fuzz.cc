// libFuzzer target: any bytes as a help file, driven through every engine operation.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/vhelp/help_fixtures.hh"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The engine opens files by path; an in-memory file keeps each run off the disk.
    int fd = memfd_create("vhelp-fuzz", 0);
    if (fd < 0) return 0;
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    vhelp::test::exercise_help_file("/proc/self/fd/" + std::to_string(fd));
    close(fd);
    return 0;
}
