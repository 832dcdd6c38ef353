/*
 * Works on a copy of the setting: leading signs turn the pause on, off or over, then one letter
 * picks the clauses, and the caller's value changes only on success.
 */
#include "editor/vexx/trace_setting.hh"

namespace virno {

bool parse_trace_setting(std::string_view word, uint16_t& setting) {
    uint16_t s = setting;
    size_t i = 0;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '+') s = uint16_t(s | kTraceInteractive);
        else if (c == '-') s = uint16_t(s & ~kTraceInteractive);
        else if (c == '?') s = uint16_t(s ^ kTraceInteractive);
        else break;
    }
    if (i < word.size()) {
        uint16_t letter = 0;
        switch (char(word[i] | 0x20)) {
        case 'a': letter = kTraceAll; break;
        case 'c': letter = kTraceCommands; break;
        case 'e': letter = kTraceErrors; break;
        case 'f': letter = kTraceFailures; break;
        case 'i': letter = kTraceIntermediates; break;
        case 'l': letter = kTraceLabels; break;
        case 'n': letter = kTraceNormal; break;
        case 'r': letter = kTraceResults; break;
        case 'o': s = uint16_t(s & ~kTraceInteractive); break;
        default: return false;
        }
        // Clears the previous letter but keeps N. For O the letter is 0, so nothing but N can
        // remain. Only the word's first letter counts: "r" and "Results" agree.
        s = uint16_t((s & ~(kTraceLetterBits & ~kTraceNormal)) | letter);
    }
    setting = s;
    return true;
}

}  // namespace virno
