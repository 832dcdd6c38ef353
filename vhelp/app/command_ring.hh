// The last ten commands typed on the command line, for "=" and F6.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vhelp {

class CommandRing {
public:
    static constexpr int kSlots = 10;

    // Stores a command unless it equals the newest one.
    void store(std::string_view text);
    // The newest command, or nullptr when none was stored.
    const std::string* newest() const { return m_newest < 0 ? nullptr : &m_slots[static_cast<size_t>(m_newest)]; }
    // F6: the command at the recall position, which then steps back to the one
    // before (skipping empty slots, wrapping from slot 0 to slot 9). A new command
    // starts the recall again from the newest.
    std::optional<std::string> recall();

private:
    std::array<std::string, kSlots> m_slots;
    std::array<bool, kSlots> m_used{};
    int m_newest = -1;
    int m_next = 0;
    int m_recall = -1;
};

}  // namespace vhelp
