// The back list: the last 20 topics shown, for backing up one topic at a time.
#pragma once

#include <array>
#include <cstdint>

#include "vhelp/engine/context_handle.hh"

namespace vhelp {


class BackList {
public:
    static constexpr int kSize = 20;

    // Remembers h as the newest entry (nothing when it already is the newest).
    void record(ContextHandle h);
    // The newest entry, which is then dropped; 0 when the list is empty.
    ContextHandle back();
    int count() const { return m_count; }

private:
    std::array<ContextHandle, kSize> m_ring{};
    int m_newest = 0;
    int m_count = 0;
};

}  // namespace vhelp
