// Process queries.
#include "editor/system/process_info.hh"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace virno {

// Wraps a few system calls and turns their failures into plain return values: an errno from
// init_process, no value or an empty string from the two lookups, SIZE_MAX from free_stack. The
// functions keep no state here between calls.
int init_process() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return errno;
    constexpr rlim_t wanted = 110;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        // A hard limit of 64 caps the new soft limit at 64, and the function still returns 0.
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted ? wanted : limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return errno;
    }
    return 0;
}

std::optional<std::string> environment_value(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // getenv needs a terminated string, which a view need not be, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string program_directory() {
    char path[PATH_MAX];
    // readlink writes no terminator, so the returned length bounds the text.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string text(path, static_cast<size_t>(n));
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

size_t free_stack() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return SIZE_MAX;
    void* base = nullptr;
    size_t size = 0;
    pthread_attr_getstack(&attributes, &base, &size);
    // The attributes may own memory; base and size are already copied out.
    pthread_attr_destroy(&attributes);
    const auto low = reinterpret_cast<uintptr_t>(base);
    const auto at = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    // The stack grows down from base + size towards base.
    return at > low ? static_cast<size_t>(at - low) : 0;
}

}  // namespace virno
