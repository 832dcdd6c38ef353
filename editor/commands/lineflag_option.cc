// SET LINEFLAG: the CHANGE, NEW and TAG flags of the lines of a target (the focus
// line by default) set or cleared.
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/range_walk.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// The flag words: the plain ones set their bit, the NO ones clear it (value < 0).
constexpr ValueKeyword kFlagWords[] = {
    {"change", 3, kLineChanged},     // set CHANGE
    {"new", 3, kLineNew},            // set NEW
    {"nochange", 5, -kLineChanged},  // clear CHANGE
    {"nonew", 5, -kLineNew},         // clear NEW
    {"notag", 5, -kLineTagged},      // clear TAG
    {"tag", 3, kLineTagged},         // set TAG
};

}  // namespace

void set_lineflag() {
    uint8_t on = 0, off = 0;
    int words = 0;
    while (true) {
        skip_blanks();
        const char* at = parse_cursor().pos;
        if (!next_word_lower()) break;
        const int k = lookup_keyword(kFlagWords, word_buffer().view());
        if (k == kNoKeyword) {
            set_parse_position(at);
            break;
        }
        ++words;
        const int value = kFlagWords[k].value;
        if (value > 0) on = static_cast<uint8_t>(on | value);
        else off = static_cast<uint8_t>(off | -value);
    }
    if (words == 0) raise_error(kErrTooFewOperands);
    // When both forms of a flag are given, the flag is set.
    off = static_cast<uint8_t>(off & ~on);
    ViewRecord& v = current_view();
    const TargetLine keep{v.current, v.current_node};
    goto_line(focus_line());
    TargetRequest req;
    req.flags = kTargetLast | kTargetBoxBlockOk | kTargetStreamBlockOk;
    try {
        resolve_target(req);
        RangeWalk walk = walk_range(req, [&] {
            const uint8_t f = get_line_flags();
            raise_if_error(set_line_flags(static_cast<uint8_t>((f | on) & ~off)));
            return true;
        });
        // As every range command: return code 1 at the range's end, and with STAY
        // OFF the current line moves; with STAY ON it is the one the command began on.
        finish_walk(req, walk);
    } catch (...) {
        put_current_line(keep);
        throw;
    }
    if (v.settings.stay) put_current_line(keep);
    for (WindowRecord& w : ring().windows)
        if (w.file == &current_file()) w.contents_changed = true;
}

}  // namespace virno
