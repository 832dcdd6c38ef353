// Targets: parsing a target from the operands and resolving it against the current
// file into a line range, match columns or an error (TargetRequest, resolve_target).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/core/line_node.hh"

namespace virno {

struct ViewRecord;

// What a command asks of target resolution.
enum TargetFlag : uint32_t {
    kTargetCatchErrors = 0x0001,     // store the error number in the request instead of raising
    kTargetColumn = 0x0002,          // the target names a column of the current line
    kTargetLast = 0x0004,            // nothing may follow the target (error 2)
    kTargetIgnoreRange = 0x0008,     // numbers and relative moves count in the whole file
    kTargetWrap = 0x0010,            // the view's WRAP applies to string searches
    kTargetSilent = 0x0020,          // with kTargetCatchErrors: no message either
    kTargetBoxBlockOk = 0x0040,      // a box block is acceptable as BLOCK (else 48)
    kTargetStreamBlockOk = 0x0080,   // a stream block is acceptable as BLOCK (else 49)
    kTargetBlockAnyFile = 0x0100,    // BLOCK may lie in another file (else 45)
    kTargetZoneStart = 0x0200,       // a string must match at the zone start (TFIND)
    kTargetStopWhereFailed = 0x0400, // a failed search with STAY off leaves the line where it stopped
    kTargetAnyStart = 0x0800,        // the current line need not be in scope (else 87)
    kTargetHighlight = 0x1000,       // clear the old highlight; remember the found columns
    kTargetSearchAgain = 0x2000,     // do not parse: reuse the last compiled string target
};

enum class TargetKind : uint8_t { Line = 0, All = 1, Block = 2, Paragraph = 3 };

// A line as a number and its node.
struct TargetLine {
    LineNumber number = 0;
    LineNode* node = nullptr;
};

// The text one ARBCHAR character of the found string matched (for CHANGE):
// which of the two characters, and the columns (from 0) in the found line.
struct ArbcharSpan {
    bool multi = true;               // the first ARBCHAR (a run), else the second (one character)
    int start = 0;
    int length = 0;
};

// Filled by the caller (flags) and by the resolver (the rest).
struct TargetRequest {
    uint32_t flags = 0;
    TargetLine start;                // first line of the range (inclusive)
    TargetLine target;               // the line the target names (the exclusive end)
    TargetLine origin;               // the current line when resolution started
    // Columns from 0: first column of the match and one past its last. Both start as
    // the view's current column; a column target leaves its column in both.
    int match_start = 0;
    int match_end = 0;
    bool hit_end = false;            // a move was stopped by the range top or bottom
    bool wrapped = false;            // the string search went round the range ends
    bool backward = false;           // the target was given with "-"
    int error = 0;                   // with kTargetCatchErrors: the error, 0 on success
    int block_type = 4;              // for BLOCK the block's type, else 4
    TargetKind kind = TargetKind::Line;
    std::vector<ArbcharSpan> arbchar_spans;  // of the term that matched, in string order

    // Lines from start to target, whichever way the target lies.
    LineNumber line_count() const {
        return target.number >= start.number ? target.number - start.number
                                             : start.number - target.number;
    }
};

// Parses the target at the current operand position and resolves it. On success the
// current line is the origin again and the result is in the request. Errors are
// raised, or with kTargetCatchErrors stored in req.error (the call then returns).
void resolve_target(TargetRequest& req);
// resolve_target, with the target "1" (the current line) when no operand is left.
void resolve_target_or_current_line(TargetRequest& req);

// resolve_target with the string target compiled by the previous request.
void search_again(TargetRequest& req);

// SET RANGE: two targets, counted in the whole file, name the first and last line
// of the range (error 28 when the second lies before the first in a file with
// lines); the range bounds become the lines around them and the current line moves
// into the range. Nothing changes on an error.
void set_range_from_operands();

// True when a string target has been compiled (so search_again has something to do).
bool have_compiled_target();

// Back to a new run: no remembered target, no highlight. The block source stays
// as it was set.
void reset_target_state();

// The marked block as targets see it (the block commands own the block itself).
enum TargetBlockType : int { kBlockLine = 1, kBlockBox = 2, kBlockStream = 3, kBlockNone = 4 };
struct FileRecord;
struct TargetBlock {
    int type = kBlockNone;
    FileRecord* file = nullptr;
    LineNumber first = 0, last = 0;
};
// Fills `out` and returns true when a block is marked. Without a source there is
// no block (error 44).
using TargetBlockSource = bool (*)(TargetBlock& out);
void set_target_block_source(TargetBlockSource source);

// The string found last with kTargetHighlight and THIGHLIGHT on, for the display.
struct FoundHighlight {
    bool active = false;
    const FileRecord* file = nullptr;
    LineNumber line = 0;
    int start = 0, end = 0;          // columns from 0, end one past the last
    bool always = false;             // shown even with THIGHLIGHT OFF (SCHANGE's question)
};
const FoundHighlight& found_highlight();
void clear_found_highlight();
// Commands that find strings themselves (CHANGE and its kin) remember the last one.
void set_found_highlight(const FoundHighlight& found);

// The last target found (QUERY TARGET): its first and last line and column,
// columns from 1. A string or column target gives the columns it matched; a
// target of whole lines gives column 1 and the truncation column; ALL, BLOCK
// and PARAGRAPH give their first and last line. Nothing before the first.
struct FoundTarget {
    bool any = false;
    LineNumber first_line = 0, last_line = 0;
    int first_column = 0, last_column = 0;
};
const FoundTarget& last_found_target();

// The view's column pointer (the current column), counted from 0. It may lie one
// column left of the zone start (-1 with ZONE 1) up to one column right of its end.
int view_column(const ViewRecord& view);
void set_view_column(ViewRecord& view, int column);
// The column pointer pulled into the view's zone (one column either side allowed).
int clamp_to_zone(const ViewRecord& view, int column);

}  // namespace virno
