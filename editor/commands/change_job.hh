// One CHANGE, COUNT, ALTER or SCHANGE: its operands, the occurrences it finds in a
// line, how a replacement is written (ARBCHAR captures, the truncation column) and
// the walk over the lines of its target range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/command/literal_scan.hh"
#include "editor/command/target.hh"
#include "editor/command/target_string.hh"

namespace virno {

enum class ChangeKind : uint8_t { Change, Count, Alter, Schange };

struct ChangeTotals {
    long changed = 0;                // occurrences replaced
    long counted = 0;                // occurrences counted (COUNT)
    long lines_changed = 0;
    long lines_truncated = 0;
    long lines_counted = 0;
};

constexpr int kMaxOccurrences = 32000;

struct ChangeJob {
    ChangeKind kind = ChangeKind::Change;
    StringTerm find;                 // string1, compiled
    std::string replacement;         // string2 (HEX forms converted)
    SearchValues values;             // the view's, with the zone and truncation column
    int n = 1;                       // occurrences acted on per line
    int m = 1;                       // the first occurrence acted on
    TargetRequest range;             // start line (inclusive) to target line (exclusive)
    bool whole_line_default = false; // no target was given
    ChangeTotals totals;
    // The scan for a plain string1 whose string2 holds no ARBCHAR; set by
    // prepare_change_job once the strings and values are final.
    std::optional<LiteralScan> plain;
};

// Reads the operands of the job's kind from the parse position: the strings (or
// ALTER's two characters), the target, n and m. Fails before any line is touched.
void parse_change_job(ChangeJob& job);

// Makes ready what the search of every line needs, once string1, string2 and the
// values are final (parse_change_job does it last).
void prepare_change_job(ChangeJob& job);

// The next occurrence of string1 in `text` starting at column `from` (from 0) and
// ending by column `zone_end`; a non-empty string1 starts within the text.
bool next_occurrence(const ChangeJob& job, std::string_view text, int from, int zone_end, StringMatch& out);

// Writes the replacement of occurrence `m` into `text`: string2 with the ARBCHAR
// captures, cut at the truncation column (text beyond it stays where it is). Moves
// `zone_end` by the change of length; returns the length of the new text kept.
// Sets `truncated` when a non-blank character was lost.
int replace_occurrence(const ChangeJob& job, std::string& text, const StringMatch& m, int& zone_end,
                       bool& truncated);

// What one line gave: occurrences acted on, and whether text was lost.
struct LineOutcome {
    int acted = 0;
    bool truncated = false;
    int last_start = -1, last_end = -1;  // columns of the last occurrence acted on
};

// Acts on the occurrences m to m+n-1 of one line (CHANGE and ALTER replace them,
// COUNT only counts them): `text` is the changed line when any was acted on.
// SCHANGE asks and does not come here.
// `one_pass` lets the usual case be written in one pass over the line (the same
// result as occurrence by occurrence, which `false` forces).
LineOutcome change_line(const ChangeJob& job, std::string_view line, std::string& text, bool one_pass = true);

// Runs CHANGE, COUNT or ALTER over the range and reports the totals.
void run_change_job(ChangeJob& job);

// "%ld occurrence(s) changed on %ld line(s)" and the truncated lines.
std::string change_report(const ChangeTotals& totals);

}  // namespace virno
