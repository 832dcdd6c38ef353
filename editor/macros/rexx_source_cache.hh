// Stored REXX macros as the interpreter runs them: the source as one block of
// CR LF ended lines and the tokenized image the interpreter made of it, kept
// by the identity of the stored text so that a second run is not tokenized
// again. The store drops an entry when it frees the text.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "editor/macros/rexx_library.hh"

namespace virno {

class RexxSourceCache {
public:
    struct Entry {
        std::string source;
        RXSTRING image{};     // allocated by the interpreter; empty before the first run
        int running = 0;      // runs of this entry in progress
        bool dropped = false; // forgotten while running: freed when the last run ends
    };

    // The entry for `identity`, made from `text` (lines ended by '\n') when
    // there is none yet.
    Entry& entry(const void* identity, std::string_view text);

    // After a run: the image the interpreter returned is kept (or freed when
    // the entry was forgotten meanwhile).
    void run_ended(const void* identity, const RXSTRING& image, const RexxApi& api);

    void forget(const void* identity, const RexxApi& api);
    void clear(const RexxApi& api);

    bool has(const void* identity) const { return m_entries.count(identity) != 0; }
    size_t size() const { return m_entries.size(); }

private:
    std::map<const void*, Entry> m_entries;
};

// The stored lines as one block, each line ended by CR LF.
std::string rexx_source_block(std::string_view text);

}  // namespace virno
