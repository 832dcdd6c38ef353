// SORT target [field ...].
#include <algorithm>
#include <new>
#include <string>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/line_sort.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/program_values.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

// The cap also guarantees that every index in sort_range fits the uint32_t position it is cast to.
constexpr LineNumber kMaxSortLines = 268435445;

enum Direction : int { kAscending = 0, kDescending = 1 };
constexpr ValueKeyword kDirections[] = {{"ascending", 1, kAscending}, {"descending", 1, kDescending}};

bool number_word(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the fields after the target. The direction given carries over to the
// fields that follow; a direction alone applies to the default field.
std::vector<SortField> read_fields(const SortField& default_field) {
    const ViewSettings& v = current_view().settings;
    std::vector<SortField> fields;
    // Declared outside the loop so that it persists: "d 1 5 10 20" sorts both 1-5 and 10-20
    // descending.
    bool descending = false;
    while (next_word_lower()) {
        SortField f;
        std::string word(word_buffer().view());
        int dir = lookup_keyword(kDirections, word);
        bool direction_given = dir != kNoKeyword;
        if (direction_given) {
            descending = dir == kDescending;
            // A direction that ends the operands is valid only when no field came before it: "d"
            // alone sorts the default field descending, while "1 5 d" is an error.
            if (!next_word_lower()) {
                if (!fields.empty()) raise_error(kErrTooFewOperands);
                SortField only = default_field;
                only.descending = descending;
                return {only};
            }
            // The yy word is recognised only straight after a direction, and a column must follow
            // it.
            if (word_buffer().view() == "yy") {
                f.two_digit_year = true;
                if (!next_word_lower()) raise_error(kErrTooFewOperands);
            }
        }
        if (fields.size() == kMaxSortFields) raise_error(kErrTooManySortFields);
        f.descending = descending;
        int first = parse_number(1, v.trunc + 1, 0, 0, 0);
        int last = v.zone_right;
        // Finding an end column means reading one word ahead. In "5 a 10 12" the word after 5 is
        // not a number, so the cursor goes back and the next pass reads "a" as a direction; field
        // 5 then ends at the right zone column.
        ParseCursor before = parse_cursor();
        if (next_word() && number_word(word_buffer().view())) last = parse_number(first, v.trunc + 1, 0, 0, 0);
        else parse_cursor() = before;
        // Columns from 1 with an inclusive end become an offset from 0 with an exclusive end: 3 to
        // 7 is stored as 2 and 7.
        f.first = first - 1;
        // A start right of the zone still gives one column: start 80 with zone end 72 is stored as
        // 79 and 80.
        f.end = std::max(last, first);
        fields.push_back(f);
    }
    if (fields.empty()) fields.push_back(default_field);
    return fields;
}

// Relinks [first, first + count) in sorted order and marks the lines changed.
void sort_range(LineNumber first, LineNumber count, const SortSpec& spec) {
    std::vector<SortEntry> entries;
    try {
        entries.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        raise_error(kErrFsaMemoryFull);
    }
    LineNode* node = line_node_at(first);
    for (LineNumber i = 0; i < count; ++i, node = node->next()) {
        entries[static_cast<size_t>(i)].node = node;
        // The position before sorting is kept because sort_lines needs it as well as the new
        // order.
        entries[static_cast<size_t>(i)].position = static_cast<uint32_t>(i);
    }
    make_sort_keys(entries, spec);
    sort_entries(entries, spec);
    std::vector<LineNode*> order(entries.size());
    std::vector<uint32_t> earlier(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // For lines c, a, b sorted ascending, order holds the nodes of a, b, c and earlier holds
        // 1, 2, 0.
        order[i] = entries[i].node;
        earlier[i] = entries[i].position;
    }
    entries = {};
    raise_if_error(sort_lines(first, order, earlier));
    if (current_file().kind == FileKind::DirectoryListing) return;
    // Flags are set on the current line, so the loop walks it through the range and leaves it on
    // the last sorted line; cmd_sort repositions it afterwards.
    goto_line(first);
    for (LineNumber i = 0; i < count; ++i) {
        if (i) move_forward_plain(1);
        raise_if_error(set_line_flags(static_cast<uint8_t>(get_line_flags() | kLineChanged)));
    }
}

}  // namespace

void cmd_sort() {
    ViewRecord& v = current_view();
    TargetRequest req;
    req.flags = kTargetBoxBlockOk;
    resolve_target(req);
    SortField zone;
    zone.first = v.settings.zone_left - 1;
    zone.end = v.settings.zone_right;
    SortSpec spec;
    // The fields follow the target in the command, so they are read after resolve_target; a bad
    // operand is raised before any line moves.
    spec.fields = read_fields(zone);
    spec.ignore_case = v.settings.case_ignore_sort;

    BlockPrefixHooks& hooks = block_prefix_hooks();
    if (hooks.prefix_pending && hooks.prefix_pending()) raise_error(kErrPendingPrefixCommands);
    // The lines from the current line towards the target, the target excluded.
    LineNumber lo = req.target.number >= req.start.number ? req.start.number : req.target.number + 1;
    LineNumber hi = req.target.number >= req.start.number ? req.target.number - 1 : req.start.number;
    // The range bounds stand for the Top and End of File lines: never sorted.
    lo = std::max<LineNumber>(lo, v.range_top + 1);
    hi = std::min<LineNumber>(hi, v.range_bottom - 1);
    LineNumber count = hi - lo + 1;
    if (count > kMaxSortLines) raise_error(kErrTooManyLinesToSort);
    // Saved here because sort_range moves the current line.
    LineNumber origin = v.current;
    if (count > 0) {
        if (hooks.lines_sorted) hooks.lines_sorted(lo, hi, false);
        sort_range(lo, count, spec);
        if (req.kind == TargetKind::Block && hooks.lines_sorted) hooks.lines_sorted(lo, hi, true);
    }
    goto_line(v.settings.stay || count <= 0 ? origin : lo);
    current_window().contents_changed = true;
}

}  // namespace virno
