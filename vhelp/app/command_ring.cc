// The command ring.
#include "vhelp/app/command_ring.hh"

namespace vhelp {

// Keeps typed commands in a fixed ring that store fills forwards and recall walks backwards from
// the newest.
void CommandRing::store(std::string_view text) {
    if (m_newest >= 0 && m_slots[static_cast<size_t>(m_newest)] == text) {
        m_recall = m_newest;
        return;
    }
    m_slots[static_cast<size_t>(m_next)] = std::string(text);
    m_used[static_cast<size_t>(m_next)] = true;
    m_newest = m_next;
    m_next = (m_next + 1) % kSlots;
    m_recall = m_newest;
}

std::optional<std::string> CommandRing::recall() {
    if (m_newest < 0) return std::nullopt;
    std::string text = m_slots[static_cast<size_t>(m_recall)];
    // Stops at the latest on the slot it started from, so a lone command is recalled again and
    // again.
    do {
        m_recall = (m_recall + kSlots - 1) % kSlots;
    } while (!m_used[static_cast<size_t>(m_recall)]);
    return text;
}

}  // namespace vhelp
