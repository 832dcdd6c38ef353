// Default host services: the process environment and the system clocks.
#include "editor/vexx/macro_host.hh"

#include <chrono>
#include <cstdlib>

namespace virno {

std::optional<std::string> MacroHost::environment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise. A variable set to
    // nothing gives an empty string, not nullopt.
    std::string key(name);
    const char* value = std::getenv(key.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

HostClock MacroHost::clock() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    HostClock c;
    localtime_r(&t, &c.local);
    // 12345 ms leaves 345 within the second, cut to 34.
    c.hundredths = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
    return c;
}

int64_t MacroHost::elapsed_hundredths() {
    using namespace std::chrono;
    // Steady, so resetting the system time cannot disturb a measured interval.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10;
}

}  // namespace virno
