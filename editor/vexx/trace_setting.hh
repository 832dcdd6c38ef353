// A trace setting: which clauses a macro writes into the debugging window, and
// whether it pauses after them. One per invocation; TRACE, DEBUG and SET
// DEBUGGING all read their trace words with parse_trace_setting.
#pragma once

#include <cstdint>
#include <string_view>

namespace virno {

enum TraceBits : uint16_t {
    kTraceAll = 1,            // A: every clause
    kTraceCommands = 2,       // C: command clauses
    kTraceErrors = 4,         // E: commands whose return code is not 0
    kTraceFailures = 8,       // F: commands whose return code is below 0
    kTraceIntermediates = 16, // I: every clause, its result and every intermediate
    kTraceLabels = 32,        // L: labels
    kTraceNormal = 64,        // N: as F; stays set when another letter is chosen
    kTraceResults = 128,      // R: every clause and its result
    kTraceInteractive = 256,  // ?: pause after each traced clause
};
inline constexpr uint16_t kTraceLetterBits = 0xff;

// DEBUG's built-in default: results, interactive.
inline constexpr uint16_t kDefaultDebugTrace = kTraceResults | kTraceInteractive;

// Applies one trace word ("?r", "+Results", "-", "off") to `setting`; false
// when the word is invalid (the setting is then unchanged).
bool parse_trace_setting(std::string_view word, uint16_t& setting);

}  // namespace virno
