// Targets: reading a target from the operands and resolving it on the current file.
#include "editor/command/target.hh"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>

#include "editor/command/executor.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/command/target_string.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

// Line targets that name both ends of their range.
constexpr ValueKeyword kTargetKeywords[] = {
    {"all", 3, static_cast<int>(TargetKind::All)},              // the whole range
    {"block", 5, static_cast<int>(TargetKind::Block)},          // the marked block
    {"paragraph", 4, static_cast<int>(TargetKind::Paragraph)},  // the paragraph at the current line
};

// Tests a line can be put to inside a string target.
constexpr ValueKeyword kBooleanKeywords[] = {
    {"altered", 3, static_cast<int>(TermKind::Altered)},  // CHANGE or NEW flag
    {"blank", 3, static_cast<int>(TermKind::Blank)},      // nothing but blanks in the zone
    {"changed", 3, static_cast<int>(TermKind::Changed)},  // CHANGE flag
    {"new", 3, static_cast<int>(TermKind::New)},          // NEW flag
    {"select", 3, static_cast<int>(TermKind::Select)},    // selection level in low..high
    {"tagged", 3, static_cast<int>(TermKind::Tagged)},    // TAG flag
};

// Where a string must stand in its word.
constexpr ValueKeyword kStringOptions[] = {
    {"prefix", 1, static_cast<int>(StringOption::Prefix)},  // starts a word
    {"suffix", 1, static_cast<int>(StringOption::Suffix)},  // ends a word
    {"word", 1, static_cast<int>(StringOption::Word)},      // is a whole word
};

// What resolution remembers between requests.
struct TargetState {
    // Holds the search values taken when it was parsed, direction and zone included. A string
    // target that fails to parse leaves it alone.
    CompiledTarget compiled;          // the last string target, for search_again
    bool have_compiled = false;
    // A failed search left the current line where it stopped (STAY off, bit 0x0400).
    bool left_where_stopped = false;
    // Emptied at the start of each request that asks for highlighting, so a failed one shows
    // nothing.
    FoundHighlight highlight;         // the string found last, for the display
    // Written only after a target was resolved, so a failure keeps the previous answer.
    FoundTarget found;                // the last target resolved, for QUERY TARGET
};
TargetState g_state;
// While this is null, a BLOCK target ends in the error for no marked block.
TargetBlockSource g_block_source = nullptr;


bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

ParseCursor& pc() { return parse_cursor(); }
// Unlike at_operands_end, this does not skip blanks first.
bool at_end() { return pc().pos >= pc().end; }
// The NUL given at the end equals none of the characters the parser looks for, so callers may
// compare without testing for the end.
char peek() { return at_end() ? '\0' : *pc().pos; }

// The run of letters at the parse position, lower-cased (not consumed).
std::string letter_run(const char** run_end) {
    const char* e = pc().pos;
    while (e < pc().end && is_letter(*e)) ++e;
    *run_end = e;
    std::string w(pc().pos, e);
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
}

// Puts the current line of the current view back on a remembered line.
void put_current(const TargetLine& line) {
    // Number and node describe the same line and have to change together; no walk is made here.
    ViewRecord& v = current_view();
    v.current = line.number;
    v.current_node = line.node;
}

TargetLine current_target_line() { return {current_view().current, current_view().current_node}; }

// What was parsed.
enum class Form : uint8_t { Relative, Absolute, Name, Keyword, String };

// The defaults mean one line forward. For Form::String the terms are not kept here but in
// g_state.compiled.
struct ParsedTarget {
    Form form = Form::Relative;
    bool backward = false;
    bool signed_ = false;
    int32_t number = 1;
    std::string name;
    TargetKind keyword = TargetKind::Line;
};

// A selection level: a run of digits ending at a blank, a connector or the end.
// False (nothing read) when no such number follows.
bool read_level(int* level) {
    skip_blanks();
    const char* e = pc().pos;
    while (e < pc().end && is_digit(*e)) ++e;
    // "3&/x/" gives level 3 and leaves the & for the caller, while "3x" is no level.
    if (e == pc().pos || !(e == pc().end || *e == ' ' || *e == '&' || *e == '|')) return false;
    // parse_number reads from the WordBuffer, so the digits go there first; a level above
    // kMaxLevel is its error.
    word_buffer().assign(std::string_view(pc().pos, e - pc().pos));
    set_parse_position(e);
    *level = parse_number(0, kMaxLevel, 0, 0, 0);
    return true;
}

// The string terms from the parse position on.
void parse_string_terms(CompiledTarget& out, bool column) {
    // Each pass reads one term: an optional negation, then a line test or a string with an
    // optional position word. A connector starts another pass; anything else ends the target and
    // stays unread for the next operand. out.values must be set before the call, since compiling a
    // string uses them.
    out.terms.clear();
    while (true) {
        // Tested before a term is read, so it fails when a connector follows the last term there
        // is room for.
        if (out.terms.size() == kMaxTargetTerms) raise_error(kErrInvalidTarget);
        StringTerm term;
        skip_blanks();
        if (peek() == '~' || peek() == '^') {
            term.negated = true;
            ++pc().pos;
            skip_blanks();
        }
        if (at_end()) raise_error(kErrIncompleteTarget);
        // A digit cannot be a delimiter. Catching it here reports an invalid operand with the word
        // in the WordBuffer, rather than delimited_string's error.
        if (is_digit(peek())) {
            next_word();
            raise_error(kErrInvalidOperand);
        }
        // Letters cannot be delimiters either, so a word here is a line test or a string option.
        // The run stops at the first non-letter, which lets "word/abc/" be written without a
        // blank.
        if (is_letter(peek())) {
            const char* run_end;
            std::string word = letter_run(&run_end);
            int b = lookup_keyword(kBooleanKeywords, word);
            if (b != kNoKeyword) {
                set_parse_position(run_end);
                word_buffer().assign(word);
                // A line test says nothing about a column, so a column target cannot use it.
                if (column) raise_error(kErrInvalidColumnTarget);
                term.kind = static_cast<TermKind>(kBooleanKeywords[b].value);
                if (term.kind == TermKind::Select) {
                    int level = 0;
                    if (!read_level(&level)) {
                        next_word();  // not a number: error 3 or 4 quoting it
                        parse_number(0, kMaxLevel, 0, 0, 0);
                    }
                    // One level stands for both ends: "select 2" is 2 to 2, and "select 1 3" is 1
                    // to 3.
                    term.low = term.high = level;
                    if (read_level(&level)) term.high = level;
                }
            } else {
                int o = lookup_keyword(kStringOptions, word);
                // Stored before the check, so that the word is in place for the error.
                word_buffer().assign(word);
                if (o == kNoKeyword) raise_error(kErrInvalidOperand);
                set_parse_position(run_end);
                skip_blanks();
                if (at_end()) raise_error(kErrIncompleteTarget);
                term.option = static_cast<StringOption>(kStringOptions[o].value);
            }
        }
        // Still the kind of a term that was not a line test, with or without a position option.
        // The closing delimiter may be left out: "/abc" reads like "/abc/".
        if (term.kind == TermKind::String) {
            term.text = std::string(delimited_string());
            // An empty string is allowed alone, but it cannot start, end or be a word.
            if (term.text.empty() && term.option != StringOption::None) raise_error(kErrInvalidTarget);
            compile_string_term(term, out.values);
        }
        skip_blanks();
        char c = peek();
        if (c == '&' || c == '|') {
            // Alternatives joined by | are allowed in a column target, but not &.
            if (c == '&' && column) {
                word_buffer().assign("&");
                raise_error(kErrInvalidColumnTarget);
            }
            term.connector = c == '&' ? Connector::And : Connector::Or;
            ++pc().pos;
            out.terms.push_back(std::move(term));
            continue;
        }
        out.terms.push_back(std::move(term));
        return;
    }
}

// Reads the target; a string target is compiled into the remembered one.
ParsedTarget parse_target(const TargetRequest& req) {
    // The first character after an optional sign decides the form. The order of the tests matters:
    // what is neither a number, a line number, a name nor a keyword is left for the string reader.
    ParsedTarget t;
    const bool column = req.flags & kTargetColumn;
    skip_blanks();
    char c = peek();
    if (c == '+' || c == '-') {
        t.signed_ = true;
        t.backward = c == '-';
        ++pc().pos;
        skip_blanks();
        c = peek();
        if (c == '+' || c == '-') {
            word_buffer().assign(std::string_view(pc().pos - 1, 1));
            raise_error(kErrInvalidTarget);
        }
    }
    // A sign alone, or no operand at all, means one line: "-" is the line before.
    if (at_end()) {
        t.form = Form::Relative;
        t.number = 1;
        word_buffer().clear();
        return t;
    }
    if (is_digit(c) || c == '*') {
        t.form = Form::Relative;
        next_word();
        // "*" becomes the largest number, which the resolving step then limits to the end of the
        // range or file.
        t.number = parse_number(0, kLargestNumber, kLargestNumber, 1, kNumberStar);
        return t;
    }
    if (c == ':' || c == ';') {
        word_buffer().assign(std::string_view(pc().pos, 1));
        // A line number has no direction, so a sign before it is refused; the WordBuffer holds the
        // : or ; by then.
        if (t.signed_) raise_error(kErrInvalidTarget);
        ++pc().pos;
        t.form = Form::Absolute;
        // Blanks after the : or ; are skipped by this reading, so ": 5" equals ":5".
        next_word();
        t.number = parse_number(0, kLargestNumber, kLargestNumber, 0, kNumberStar);
        return t;
    }
    if (c == '.') {
        // Read before the checks, so that the name is in the WordBuffer if one of them fails. The
        // name keeps its leading period.
        next_word_lower();
        if (t.signed_) raise_error(kErrInvalidTarget);
        if (column) raise_error(kErrInvalidOperand);
        t.form = Form::Name;
        t.name = std::string(word_buffer().view());
        return t;
    }
    if (is_letter(c)) {
        const char* run_end;
        // The letters are not consumed: if they are no keyword, parse_string_terms reads them
        // again as a line test or string option.
        std::string word = letter_run(&run_end);
        int k = lookup_keyword(kTargetKeywords, word);
        if (k != kNoKeyword) {
            word_buffer().assign(word);
            if (t.signed_) raise_error(kErrInvalidTarget);
            if (column) raise_error(kErrInvalidColumnTarget);
            set_parse_position(run_end);
            t.form = Form::Keyword;
            t.keyword = static_cast<TargetKind>(kTargetKeywords[k].value);
            return t;
        }
    }
    t.form = Form::String;
    // Built in a local, so that an error in the terms leaves the remembered target usable by
    // search_again.
    CompiledTarget compiled;
    // Taken before the terms are parsed, because compile_string_term needs the values.
    compiled.values = search_values_of(current_view());
    compiled.values.backward = t.backward;
    compiled.values.column = column;
    parse_string_terms(compiled, column);
    g_state.compiled = std::move(compiled);
    g_state.have_compiled = true;
    return t;
}

// The visibility test looks at the current line, so the line is made current for the test and the
// old one put back.
bool line_visible_at(const TargetLine& line) {
    TargetLine keep = current_target_line();
    put_current(line);
    bool visible = current_line_visible();
    put_current(keep);
    return visible;
}

// Without kTargetIgnoreRange the move is really made on the view, the line reached is noted, and
// the origin is put back.
void resolve_relative(TargetRequest& req, const ParsedTarget& t) {
    ViewRecord& v = current_view();
    if (req.flags & kTargetIgnoreRange) {
        int64_t n = static_cast<int64_t>(v.current) + (t.backward ? -int64_t{t.number} : int64_t{t.number});
        LineNumber eof = current_file().eof_number();
        if (n < 0 || n > eof) req.hit_end = true;
        n = std::clamp<int64_t>(n, 0, eof);
        req.target = {static_cast<LineNumber>(n), line_node_at(static_cast<LineNumber>(n))};
        return;
    }
    int rc = t.backward ? move_backward(t.number) : move_forward(t.number);
    // A nonzero code from the move is passed on as having hit an end.
    req.hit_end = rc != 0;
    req.target = current_target_line();
    put_current(req.origin);
}

void resolve_absolute(TargetRequest& req, const ParsedTarget& t) {
    ViewRecord& v = current_view();
    LineNumber n = t.number;
    if (req.flags & kTargetIgnoreRange) {
        // A number past the end of the file becomes the end-of-file line here, without setting
        // hit_end.
        n = std::min(n, current_file().eof_number());
        req.target = {n, line_node_at(n)};
        return;
    }
    // Outside the range the nearest range end is taken: with a bottom of 21, ":50" resolves to 21
    // with hit_end set.
    if (n > v.range_bottom) {
        n = v.range_bottom;
        req.hit_end = true;
    } else if (n < v.range_top) {
        n = v.range_top;
        req.hit_end = true;
    }
    goto_line(n);
    req.target = current_target_line();
    bool visible = current_line_visible();
    // The origin goes back before the error can be raised, so a hidden target line leaves the view
    // in place.
    put_current(req.origin);
    if (!visible) raise_error(kErrTargetNotFound);
}

void resolve_name(TargetRequest& req, const ParsedTarget& t) {
    std::optional<LineNumber> n = find_line_name(t.name);
    ViewRecord& v = current_view();
    if (!n) raise_error(kErrTargetNotFound);
    // A named line outside the range counts as not found, unless the range is ignored.
    if (!(req.flags & kTargetIgnoreRange) && (*n < v.range_top || *n > v.range_bottom))
        raise_error(kErrTargetNotFound);
    TargetLine line{*n, line_node_at(*n)};
    // A hidden line is refused even when the range is ignored.
    if (!line_visible_at(line)) raise_error(kErrTargetNotFound);
    req.target = line;
}

void resolve_block(TargetRequest& req) {
    TargetBlock b;
    // The source must be tested before it is called, and the file before it is compared below.
    if (!g_block_source || !g_block_source(b) || !b.file) raise_error(kErrNoMarkedBlock);
    // The checks run from the file to the shape of the block, so the first one that fails decides
    // the error.
    if (b.file != &current_file() && !(req.flags & kTargetBlockAnyFile)) raise_error(kErrBlockNotInFile);
    if (b.type == kBlockBox && !(req.flags & kTargetBoxBlockOk)) raise_error(kErrInvalidForBoxBlock);
    if (b.type == kBlockStream && !(req.flags & kTargetStreamBlockOk)) raise_error(kErrInvalidForStreamBlock);
    req.block_type = b.type;
    // For another file its own view is used; without one the block cannot be reached.
    ViewRecord* view = b.file == &current_file() ? &current_view() : view_of(*b.file);
    if (!view) raise_error(kErrNoMarkedBlock);
    // line_node_at takes only a number, so the block's file is made current while the two nodes
    // are looked up.
    CurrentSwitch sw(*b.file, *view);
    req.start = {b.first, line_node_at(b.first)};
    req.target = {b.last + 1, line_node_at(b.last + 1)};
}

// The current line is blank up to the truncation column.
bool current_blank_to_trunc() {
    // The top-of-file and end-of-file lines are not text lines and do not count as blank.
    if (at_tof_or_eof()) return false;
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    // Text past the truncation column is ignored, and an empty line is blank because the loop does
    // not run.
    int end = std::min(buf.length, current_view().settings.trunc);
    for (int i = 0; i < end; ++i)
        if (buf.text[i] != ' ') return false;
    return true;
}

// A line that ends the paragraph before it and is no text of its own.
bool paragraph_boundary() {
    // The blank test comes last because it has to fetch the line.
    return !current_line_visible() || at_range_top() || at_range_bottom() || current_blank_to_trunc();
}

// A text line that starts a paragraph by its first character (FORMAT EXTENDED).
bool begins_by_first_character() {
    const ViewSettings& s = current_view().settings;
    // The rule applies only with FORMAT EXTENDED and a left margin of 1, and not to a line that is
    // already a boundary.
    if (!s.format_extended || s.margin_left != 1 || paragraph_boundary()) return false;
    LineBuffer buf = make_line_buffer();
    fetch_line(buf);
    char c = buf.length > 0 ? buf.text[0] : ' ';
    return c == ' ' || c == ':' || c == '.' || c == '\t';
}

bool begins_paragraph() { return paragraph_boundary() || begins_by_first_character(); }

void resolve_paragraph(TargetRequest& req) {
    // Over blank lines to the paragraph's text.
    while (!at_range_bottom() && current_line_visible() && (at_range_top() || current_blank_to_trunc())) {
        poll_break();
        move_forward_plain(1);
    }
    // Back to its first line.
    if (!paragraph_boundary()) {
        while (!begins_by_first_character()) {
            poll_break();
            move_backward_plain(1);
            // The step went one line too far, onto the boundary, so the next line is the
            // paragraph's first.
            if (paragraph_boundary()) {
                move_forward_plain(1);
                break;
            }
        }
    }
    req.start = current_target_line();
    // On to the first line of the next paragraph.
    while (!at_range_bottom()) {
        poll_break();
        // Moves before testing, since the start line may itself begin a paragraph and would end
        // the walk at once.
        move_forward_plain(1);
        if (begins_paragraph()) break;
    }
    req.target = current_target_line();
    put_current(req.origin);
}

// The current line does not change, so the target line is the origin. Columns count from 0: ":5"
// is column 4, and a relative number is added to the view's column.
void resolve_column(TargetRequest& req, const ParsedTarget& t) {
    const ViewSettings& s = current_view().settings;
    int64_t col = t.form == Form::Absolute ? int64_t{t.number} - 1
                                             : int64_t{view_column(current_view())} +
                                                   (t.backward ? -int64_t{t.number} : int64_t{t.number});
    // One column on either side of the zone is allowed. With zone 1 to 72 the limits are -1 and
    // 72, so ":80" gives 79, is cut to 72 and sets hit_end.
    int64_t low = s.zone_left - 2, high = s.zone_right;
    if (col < low || col > high) req.hit_end = true;
    col = std::clamp(col, low, high);
    req.match_start = req.match_end = static_cast<int>(col);
    req.target = req.origin;
}

// Examines the current line with the compiled terms.
bool examine(const CompiledTarget& ct, int first, int last, bool from_end, bool zone_start_only,
             StringMatch& m, LineBuffer& buf) {
    // The callers make sure that the current line is neither top nor end of file.
    const LineNode* node = current_view().current_node;
    LineFacts facts{peek_line(buf), static_cast<uint8_t>(node->flags() & kLineOwnFlags), node->level()};
    return evaluate_terms(ct, facts, first, last, from_end, zone_start_only, m);
}

// The term of a search that the fast forward walk can test line by line in place:
// one plain string (no ARBCHAR, VARBLANK or string option) with a prefilter.
const StringTerm* plain_term(const CompiledTarget& ct, bool zone_start_only) {
    // A null result sends each line through the ordinary step. Backward and column searches are
    // excluded because the fast walk goes forward and tests whole zones.
    const SearchValues& v = ct.values;
    if (ct.terms.size() != 1 || v.backward || v.column || v.arbchar || v.varblank || zone_start_only) return nullptr;
    const StringTerm& t = ct.terms[0];
    if (t.kind != TermKind::String || t.negated || t.option != StringOption::None || t.prefilter < 0) return nullptr;
    return &t;
}

// Moves the current line forward over the lines after it that cannot hold the
// term, stopping before the range bottom, before a line that holds it, and before
// a line whose leading blanks are folded (the ordinary step reads that one).
void skip_lines_without(const StringTerm& t, const SearchValues& v, ViewRecord& view) {
    // The caller has checked that the current line is not the range bottom, so the walk meets that
    // node before it runs off the list.
    const bool all = view.settings.scope == ScopeMode::All;
    const int low = view.settings.display_low, high = view.settings.display_high;
    LineNode* node = view.current_node;
    LineNumber n = view.current;
    StringMatch m;
    for (unsigned k = 1;; ++k) {
        LineNode* next = node->next();
        // The node is left on the line before, so the ordinary step in search then moves to this
        // one and examines it.
        if (next == view.range_bottom_node || next->compressed()) break;
        // Every 1024 lines the position is written back before the poll, so that a break finds
        // number and node in agreement.
        if ((k & 1023) == 0) {
            view.current_node = node;
            view.current = n;
            poll_break();
        }
        // Lines hidden by their selection level are passed over without comparing text.
        const bool shown = all || (next->level() >= low && next->level() <= high);
        // The match itself is dropped: search examines the line again and takes the columns from
        // there.
        if (shown && match_string(t, v, next->stored_text(), v.zone_first, v.zone_last, false, false, m)) break;
        node = next;
        ++n;
    }
    view.current_node = node;
    view.current = n;
}

// Runs on the remembered target, so a repeated search keeps the zone and direction of its parsing,
// while STAY, STREAM and THIGHLIGHT are read from the view as they are now. The current line
// serves as the moving position and goes back to the origin on success.
void search(TargetRequest& req) {
    const CompiledTarget& ct = g_state.compiled;
    const SearchValues& v = ct.values;
    const bool backward = v.backward;
    const bool zone_start_only = req.flags & kTargetZoneStart;
    // Wrapping needs both the setting and a command that allows it.
    const bool wrap = v.wrap && (req.flags & kTargetWrap);
    ViewRecord& view = current_view();
    LineBuffer buf = make_line_buffer();
    StringMatch m;
    // Starts as the column of the request, for a match that sets no columns of its own.
    m.start = m.end = req.match_start;
    bool found = false;
    bool wrapped = false;
    const StringTerm* plain = plain_term(ct, zone_start_only);

    auto fail = [&]() {
        // The flag tells run not to put the origin back while it handles the error raised here.
        if (view.settings.stay || !(req.flags & kTargetStopWhereFailed)) put_current(req.origin);
        else g_state.left_where_stopped = true;
        raise_error(kErrTargetNotFound);
    };

    // A column search first tries the rest of the current line: from column 4 it looks from 5 on,
    // or backward up to 3. Without STREAM it ends there.
    if (v.column && !at_tof_or_eof()) {
        int col = view_column(view);
        bool hit = backward ? examine(ct, v.zone_first, col - 1, true, false, m, buf)
                            : examine(ct, col + 1, v.zone_last, false, false, m, buf);
        if (hit) found = true;
        else if (!view.settings.stream) fail();
    }
    // Each pass moves before it examines, so the starting line is not tested again until a wrapped
    // search comes back to it.
    while (!found) {
        poll_break();
        if (backward ? at_range_top() : at_range_bottom()) {
            // A second arrival at an end means that the search has already wrapped once.
            if (!wrap || wrapped) fail();
            wrapped = true;
            if (backward) goto_range_bottom();
            else goto_range_top();
            // Having started on the end it wrapped to, the search has already covered the whole
            // range.
            if (view.current == req.origin.number) fail();
        }
        // Used before wrapping only, because the fast walk does not notice when it passes the
        // origin.
        if (plain && !wrapped) skip_lines_without(*plain, v, view);
        if (backward) move_backward(1);
        else move_forward(1);
        // These lines have no text to examine; the next pass finds the range end.
        if (at_tof_or_eof()) continue;
        // After wrapping, a line beyond the origin was already searched. The origin can be jumped
        // over when a step does not land on it.
        if (wrapped && (backward ? view.current < req.origin.number : view.current > req.origin.number))
            fail();
        // Examined from its end only for a backward column search; a backward line search looks
        // from the start of the zone.
        if (examine(ct, v.zone_first, v.zone_last, backward && v.column, zone_start_only, m, buf)) {
            found = true;
            break;
        }
        // The origin is examined last after wrapping, and then there is nothing left.
        if (wrapped && view.current == req.origin.number) fail();
    }
    // Noted before the origin is put back below.
    req.target = current_target_line();
    req.match_start = m.start;
    req.match_end = m.end;
    req.arbchar_spans = std::move(m.spans);
    req.wrapped = wrapped;
    if (wrapped) show_message("Wrapped...");
    if ((req.flags & kTargetHighlight) && view.settings.thighlight)
        g_state.highlight = FoundHighlight{true, &current_file(), req.target.number, req.match_start, req.match_end};
    put_current(req.origin);
}

void resolve_parsed(TargetRequest& req, const ParsedTarget& t, bool parsed) {
    // Checked before anything is resolved, so a surplus operand fails without a search. A repeated
    // search read no operands and skips both steps.
    if (parsed && (req.flags & kTargetLast)) expect_end();
    if (parsed) skip_blanks();
    req.backward = t.backward;
    if (req.flags & kTargetColumn) {
        // Names and keywords cannot arrive here: parse_target refuses them for a column target.
        if (t.form == Form::String) search(req);
        else resolve_column(req, t);
        return;
    }
    switch (t.form) {
        case Form::Relative: resolve_relative(req, t); break;
        case Form::Absolute: resolve_absolute(req, t); break;
        case Form::Name: resolve_name(req, t); break;
        case Form::String: search(req); break;
        case Form::Keyword:
            req.kind = t.keyword;
            switch (t.keyword) {
                case TargetKind::All:
                    // Both ends are range boundaries, whose nodes the view already keeps.
                    req.start = {current_view().range_top, current_view().range_top_node};
                    req.target = {current_view().range_bottom, current_view().range_bottom_node};
                    return;
                case TargetKind::Block: resolve_block(req); return;
                case TargetKind::Paragraph: resolve_paragraph(req); return;
                case TargetKind::Line: break;
            }
            break;
    }
}

void remember_found(const TargetRequest& req, Form form) {
    FoundTarget& f = g_state.found;
    f.any = true;
    // A string target, or a request for a column, has columns of its own; the other forms cover
    // whole lines.
    const bool whole_lines = form != Form::String && !(req.flags & kTargetColumn);
    if (req.kind != TargetKind::Line) {
        // Both ends given: the lines from the start up to the one before the end
        // (ALL starts on the range top, which it does not cover).
        const LineNumber start = req.start.number + (req.kind == TargetKind::All ? 1 : 0);
        f.first_line = std::min(start, req.target.number);
        f.last_line = std::max(f.first_line, std::max(start, req.target.number) - 1);
    } else {
        f.first_line = f.last_line = req.target.number;
    }
    if (whole_lines) {
        f.first_column = 1;
        f.last_column = current_view().settings.trunc;
    } else {
        // Match columns count from 0 with the end one past the match, so a start of 4 and an end
        // of 7 become columns 5 to 7.
        f.first_column = req.match_start + 1;
        // An empty string matched no column: it names the one it matched at.
        f.last_column = std::max(req.match_end, req.match_start + 1);
    }
}

// Every request passes through here: the results are reset, the target is parsed or recalled,
// resolved from the origin, and recorded. With kTargetCatchErrors a failure comes back in
// req.error with the operands unread; otherwise the exception goes on to the caller.
void run(TargetRequest& req, bool again) {
    const char* start_pos = parse_cursor().pos;
    req.error = 0;
    req.hit_end = false;
    req.wrapped = false;
    req.block_type = 4;
    req.kind = TargetKind::Line;
    req.arbchar_spans.clear();
    // Taken before parsing, since the handlers below return to it.
    req.origin = current_target_line();
    req.start = req.target = req.origin;
    req.match_start = req.match_end = view_column(current_view());
    if (req.flags & kTargetHighlight) g_state.highlight = FoundHighlight{};
    g_state.left_where_stopped = false;
    // Declared outside the try block, so it is still in force while the handlers run.
    std::optional<SilentErrors> silent;
    if ((req.flags & kTargetCatchErrors) && (req.flags & kTargetSilent)) silent.emplace();
    try {
        ParsedTarget t;
        if (again) {
            // Nothing to repeat until a string target has been parsed since the last reset.
            if (!g_state.have_compiled) raise_error(kErrInvalidTarget);
            t.form = Form::String;
            t.backward = g_state.compiled.values.backward;
        } else {
            t = parse_target(req);
        }
        // Resolution starts on a line the view shows, unless the command allows otherwise.
        if (!current_line_visible() && !(req.flags & kTargetAnyStart)) raise_error(kErrNotInScope);
        resolve_parsed(req, t, !again);
        // Reached only on success, while req holds the final lines and columns.
        remember_found(req, t.form);
    } catch (const BreakInterrupt&) {
        if (!g_state.left_where_stopped) put_current(req.origin);
        if (!(req.flags & kTargetCatchErrors)) throw;
        report_break();
        req.error = kErrBreak;
        // The operands are unread again, so that the caller may take them as something else.
        set_parse_position(start_pos);
    } catch (const EditorError& e) {
        // A failure leaves the current line on the origin unless a search stopped elsewhere.
        if (!g_state.left_where_stopped) put_current(req.origin);
        if (!(req.flags & kTargetCatchErrors)) throw;
        req.error = e.number();
        set_parse_position(start_pos);
    }
}

}  // namespace

// With kTargetSearchAgain the operands are not read at all.
void resolve_target(TargetRequest& req) { run(req, req.flags & kTargetSearchAgain); }

void resolve_target_or_current_line(TargetRequest& req) {
    if (!at_operands_end()) {
        resolve_target(req);
        return;
    }
    std::string one = "1";
    ParseCursor saved = parse_cursor();
    set_parse_text(one);
    resolve_target(req);
    parse_cursor() = saved;
}

void search_again(TargetRequest& req) { run(req, true); }

bool have_compiled_target() { return g_state.have_compiled; }

// Both targets are resolved from the same current line, since resolving the first does not move
// it.
void set_range_from_operands() {
    TargetRequest first, second;
    first.flags = second.flags = kTargetIgnoreRange | kTargetAnyStart;
    resolve_target(first);
    // Set on the second only: an operand has to follow the first, and none may follow this one.
    second.flags |= kTargetLast;
    resolve_target(second);
    FileRecord& f = current_file();
    if (f.lines > 0 && second.target.number < first.target.number) raise_error(kErrInvalidRange);
    // The range is kept as the lines just outside it: 5 and 20 in a file of 100 lines give top 4
    // and bottom 21. An empty file gives 0 and 1.
    LineNumber top = std::clamp<LineNumber>(first.target.number, 1, std::max<LineNumber>(f.lines, 1)) - 1;
    LineNumber bottom = std::clamp<LineNumber>(second.target.number, top, f.lines) + 1;
    // Nodes first: the walk to a line starts from the view's present positions.
    LineNode* top_node = line_node_at(top);
    LineNode* bottom_node = line_node_at(bottom);
    ViewRecord& v = current_view();
    v.range_top = top;
    v.range_top_node = top_node;
    v.range_bottom = bottom;
    v.range_bottom_node = bottom_node;
    // A current line outside the new range moves to its nearer end.
    LineNumber keep = std::clamp(v.current, top, bottom);
    v.current_node = line_node_at(keep);
    v.current = keep;
    // If that line is hidden, the view moves on from it.
    if (!current_line_visible()) move_forward(1);
    refresh_scope_views();
}

const FoundHighlight& found_highlight() { return g_state.highlight; }
const FoundTarget& last_found_target() { return g_state.found; }
void clear_found_highlight() { g_state.highlight = FoundHighlight{}; }
void set_found_highlight(const FoundHighlight& found) { g_state.highlight = found; }

void set_target_block_source(TargetBlockSource source) { g_block_source = source; }

// The installed block source is not part of this state and stays in place.
void reset_target_state() { g_state = TargetState{}; }

int view_column(const ViewRecord& view) { return view.column; }

void set_view_column(ViewRecord& view, int column) { view.column = column; }

int clamp_to_zone(const ViewRecord& view, int column) {
    // The same limits as in resolve_column: one column before the zone to one after it, counted
    // from 0.
    return std::clamp(column, view.settings.zone_left - 2, view.settings.zone_right);
}

}  // namespace virno
