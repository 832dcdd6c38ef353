// The in-storage source cache of REXX macros.
#include "editor/macros/rexx_source_cache.hh"

namespace virno {

std::string rexx_source_block(std::string_view text) {
    std::string block;
    block.reserve(text.size() + text.size() / 16 + 2);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        block.append(text.substr(start, end - start));
        block.append("\r\n");
        start = end + 1;
    }
    return block;
}

RexxSourceCache::Entry& RexxSourceCache::entry(const void* identity, std::string_view text) {
    // An entry forgotten while it runs is still that run's text: the store
    // keeps a running text alive, so its identity is not handed out again.
    auto found = m_entries.find(identity);
    if (found != m_entries.end()) return found->second;
    Entry& e = m_entries[identity];
    e.source = rexx_source_block(text);
    return e;
}

void RexxSourceCache::run_ended(const void* identity, const RXSTRING& image, const RexxApi& api) {
    auto found = m_entries.find(identity);
    if (found == m_entries.end()) return;
    Entry& e = found->second;
    if (image.strptr != e.image.strptr) {
        api.free_block(e.image.strptr);
        e.image = image;
    }
    if (--e.running > 0) return;
    if (e.dropped) {
        api.free_block(e.image.strptr);
        m_entries.erase(found);
    }
}

void RexxSourceCache::forget(const void* identity, const RexxApi& api) {
    auto found = m_entries.find(identity);
    if (found == m_entries.end()) return;
    if (found->second.running > 0) {
        found->second.dropped = true;
        return;
    }
    api.free_block(found->second.image.strptr);
    m_entries.erase(found);
}

void RexxSourceCache::clear(const RexxApi& api) {
    for (auto& [identity, e] : m_entries) api.free_block(e.image.strptr);
    m_entries.clear();
}

}  // namespace virno
