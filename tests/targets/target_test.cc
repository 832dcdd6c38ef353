// Target parsing and resolution on a small file: valid and invalid forms, scope,
// a narrowed range, string searches and the line tests joined into them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/command/target_string.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_table.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "tests/support/editor_test.hh"

namespace virno {
namespace {

// Lines 1 to 10; line 4 and 9 are empty so that 5-8 form a paragraph.
const char* const kFixture[] = {
    "the end",       // 1
    "other things",  // 2
    "the_end",       // 3
    "",              // 4
    "alpha beta",    // 5
    "  indented",    // 6
    "x marks",       // 7
    "gamma x",       // 8
    "",              // 9
    "last line",     // 10
};

class TargetTest : public test::EditorTest {
protected:
    void SetUp() override {
        set_noscreen(true);
        ASSERT_EQ(add_file_to_ring("/tmp/targets-fixture.txt", false), 0);
        current_file().load_state = LoadState::Loaded;
        for (const char* l : kFixture) ASSERT_EQ(insert_line(l, 0, 0), 0);
        at(5);
    }
    void TearDown() override {
        set_target_block_source(nullptr);
        clear_ring();
    }

    static void at(LineNumber n) { goto_line(n); }
    static LineNumber current() { return current_view().current; }

    // Resolves `text` with errors caught silently; the text must outlive the call.
    TargetRequest resolve(const std::string& text, uint32_t flags = 0) {
        text_ = text;
        set_parse_text(text_);
        TargetRequest req;
        req.flags = flags | kTargetCatchErrors | kTargetSilent;
        resolve_target(req);
        return req;
    }

    // Narrows the range to lines first..last (the bounds are the lines around them).
    static void narrow_range(LineNumber first, LineNumber last) {
        ViewRecord& v = current_view();
        LineNode* top = line_node_at(first - 1);
        LineNode* bottom = line_node_at(last + 1);
        v.range_top = first - 1;
        v.range_top_node = top;
        v.range_bottom = last + 1;
        v.range_bottom_node = bottom;
        goto_line(first);
    }

    // SCOPE DISPLAY with DISPLAY 1 1: only the given lines have level 1.
    static void show_only(std::initializer_list<LineNumber> lines) {
        LineNumber keep = current();
        for (LineNumber n : lines) {
            goto_line(n);
            ASSERT_EQ(set_level(1), 0);
        }
        current_view().settings.scope = ScopeMode::Display;
        current_view().settings.display_low = current_view().settings.display_high = 1;
        goto_line(keep);
    }

    std::string text_;
};

struct Case {
    const char* text;
    LineNumber from;
    LineNumber target;   // -1: expect `error` instead
    int error;
    bool hit_end;
};

TEST_F(TargetTest, LineTargetsFromTheCurrentLine) {
    const Case cases[] = {
        {"", 5, 6, 0, false},                 // no operand: one line forward
        {"3", 5, 8, 0, false},
        {"+ 2", 5, 7, 0, false},              // blanks after the sign
        {"-2", 5, 3, 0, false},
        {"-", 5, 4, 0, false},
        {"0", 5, 5, 0, false},
        {"+0", 5, 5, 0, false},
        {"*", 5, 11, 0, true},                // stopped by the end of file
        {"-*", 5, 0, 0, true},
        {"9", 5, 11, 0, true},
        {":0", 5, 0, 0, false},
        {":3", 5, 3, 0, false},
        {";3", 5, 3, 0, false},
        {":500", 5, 11, 0, true},
        {"/x/", 5, 7, 0, false},
        {"-/the/", 5, 3, 0, false},           // backward from the line before
        {"/x", 5, 7, 0, false},               // no closing delimiter
        {"/the/", 5, -1, 17, false},          // only above, WRAP off
        {"word /the/", 0, 1, 0, false},
        {"word /the/", 1, -1, 17, false},     // not in "other" or "the_end"
        {"prefix /end/", 0, 1, 0, false},
        {"prefix /end/", 1, -1, 17, false},   // "_" in "the_end" is a word character
        {"p /oth/", 0, 2, 0, false},
        {"suffix /ings/", 0, 2, 0, false},
        {"s /the/", 0, 1, 0, false},
        {"blank", 5, 9, 0, false},
        {"~blank & ~/a/", 5, 6, 0, false},
        {"/zz/ | /gamma/", 5, 8, 0, false},
        {"/e/ & /q/ | /x/", 5, -1, 17, false},  // no precedence: false without e
        {"~/a/ | /b/", 0, 1, 0, false},
        {"ALT", 5, -1, 17, false},
        {"sel 0", 5, 6, 0, false},
        {"sel 1 5", 5, -1, 17, false},
        {"sel 0&~blank", 5, 6, 0, false},    // a level ends at a connector
        {"sel 1 2|blank", 5, 9, 0, false},
        {"-3 more", 5, 2, 0, false},          // what follows is left for the command
    };
    for (const Case& c : cases) {
        at(c.from);
        TargetRequest r = resolve(c.text);
        SCOPED_TRACE(c.text);
        if (c.target < 0) {
            EXPECT_EQ(r.error, c.error);
        } else {
            EXPECT_EQ(r.error, 0);
            EXPECT_EQ(r.target.number, c.target);
            EXPECT_EQ(r.target.node, line_node_at(c.target));
            EXPECT_EQ(r.hit_end, c.hit_end);
            EXPECT_EQ(r.start.number, c.from);
        }
        EXPECT_EQ(current(), c.from);  // the resolver puts the current line back
    }
}

TEST_F(TargetTest, InvalidFormsAndTheirErrors) {
    struct Bad {
        const char* text;
        uint32_t flags;
        int error;
    };
    const Bad cases[] = {
        {"+-3", 0, 16},  {"--3", 0, 16},  {"-:3", 0, 16},  {"+.a", 0, 16},  {"-all", 0, 16},
        {":-3", 0, 5},   {"~5", 0, 1},    {"5x", 0, 4},    {"~", 0, 15},    {"/a/ &", 0, 15},
        {"word", 0, 15}, {"word ", 0, 15}, {"xyz /a/", 0, 1}, {"word x", 0, 27},
        {"word //", 0, 16}, {".nosuch", 0, 17}, {"3 junk", kTargetLast, 2},
        {"/a/|/b/|/c/|/d/|/e/|/f/|/g/|/h/|/i/|/j/|/k/", 0, 16},
        {"sel 200", 0, 6}, {"sel", 0, 3}, {"sel x", 0, 4}, {"sel 1 128", 0, 6},
        // Column targets accept neither line names, keywords nor line tests.
        {".a", kTargetColumn, 1}, {"all", kTargetColumn, 89}, {"blank", kTargetColumn, 89},
        {"/a/ & /b/", kTargetColumn, 89},
    };
    for (const Bad& c : cases) {
        at(5);
        TargetRequest r = resolve(c.text, c.flags);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(current(), 5) << c.text;
    }
    // Ten terms are the most a target may have.
    at(0);
    EXPECT_EQ(resolve("/a/|/b/|/c/|/d/|/e/|/f/|/g/|/h/|/i/|/j/").error, 0);
}

TEST_F(TargetTest, RaisedErrorsReachTheCallerWithoutCatching) {
    text_ = "+-3";
    set_parse_text(text_);
    TargetRequest req;
    try {
        SilentErrors quiet;
        resolve_target(req);
        FAIL() << "no error";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.number(), 16);
    }
}

TEST_F(TargetTest, KeywordTargetsGiveBothEnds) {
    TargetRequest all = resolve("all");
    EXPECT_EQ(all.kind, TargetKind::All);
    EXPECT_EQ(all.start.number, 0);
    EXPECT_EQ(all.target.number, 11);

    // From inside the paragraph and from the blank line before it.
    for (LineNumber from : {4, 5, 7}) {
        at(from);
        TargetRequest p = resolve("para");
        EXPECT_EQ(p.kind, TargetKind::Paragraph);
        EXPECT_EQ(p.start.number, 5) << from;
        EXPECT_EQ(p.target.number, 9) << from;
        EXPECT_EQ(current(), from);
    }

    // FORMAT EXTENDED: a line starting with a blank also starts a paragraph.
    current_view().settings.format_extended = true;
    const struct { LineNumber from, start, target; } extended[] = {{5, 5, 6}, {7, 6, 9}, {6, 6, 9}};
    for (const auto& e : extended) {
        at(e.from);
        TargetRequest p = resolve("paragraph");
        EXPECT_EQ(p.start.number, e.start) << e.from;
        EXPECT_EQ(p.target.number, e.target) << e.from;
    }
    current_view().settings.format_extended = false;

    EXPECT_EQ(resolve("block").error, 44);
    set_target_block_source([](TargetBlock& b) {
        b = TargetBlock{kBlockBox, &current_file(), 2, 4};
        return true;
    });
    EXPECT_EQ(resolve("block").error, 48);
    TargetRequest box = resolve("block", kTargetBoxBlockOk);
    EXPECT_EQ(box.error, 0);
    EXPECT_EQ(box.block_type, kBlockBox);
    EXPECT_EQ(box.start.number, 2);
    EXPECT_EQ(box.target.number, 5);
    set_target_block_source([](TargetBlock& b) {
        b = TargetBlock{kBlockStream, &current_file(), 2, 4};
        return true;
    });
    EXPECT_EQ(resolve("block", kTargetBoxBlockOk).error, 49);
}

TEST_F(TargetTest, LineNamesMustBeDefinedInRangeAndShown) {
    add_line_name(".here", 7);
    TargetRequest r = resolve(".HERE");
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.target.number, 7);
    narrow_range(2, 5);
    EXPECT_EQ(resolve(".here").error, 17);
    EXPECT_EQ(resolve(".here", kTargetIgnoreRange).target.number, 7);
}

TEST_F(TargetTest, ScopeDisplayCountsAndSearchesOnlyShownLines) {
    show_only({2, 5, 8, 10});
    at(5);
    EXPECT_EQ(resolve("1").target.number, 8);
    EXPECT_EQ(resolve("2").target.number, 10);
    EXPECT_EQ(resolve("-1").target.number, 2);
    EXPECT_EQ(resolve("/x/").target.number, 8);   // line 7 is hidden
    EXPECT_EQ(resolve(":7").error, 17);            // names a hidden line
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(resolve(":8").target.number, 8);
    add_line_name(".hidden", 6);
    EXPECT_EQ(resolve(".hidden").error, 17);

    // Starting on a hidden line needs leave to.
    current_view().settings.scope = ScopeMode::All;
    at(6);
    current_view().settings.scope = ScopeMode::Display;
    EXPECT_EQ(resolve("1").error, 87);
    EXPECT_EQ(resolve("1", kTargetAnyStart).target.number, 8);

    // SCOPE ALL sees every line again.
    current_view().settings.scope = ScopeMode::All;
    at(5);
    EXPECT_EQ(resolve("/x/").target.number, 7);
}

TEST_F(TargetTest, NarrowedRangeBoundsEveryMove) {
    narrow_range(3, 8);  // bounds on lines 2 and 9
    at(5);
    const Case cases[] = {
        {":1", 5, 2, 0, true},
        {":500", 5, 9, 0, true},
        {"*", 5, 9, 0, true},
        {"-9", 5, 2, 0, true},
        {":6", 5, 6, 0, false},
    };
    for (const Case& c : cases) {
        TargetRequest r = resolve(c.text);
        EXPECT_EQ(r.target.number, c.target) << c.text;
        EXPECT_EQ(r.hit_end, c.hit_end) << c.text;
    }
    EXPECT_EQ(resolve("/last/").error, 17);
    EXPECT_EQ(resolve("-/other/").error, 17);
    TargetRequest all = resolve("all");
    EXPECT_EQ(all.start.number, 2);
    EXPECT_EQ(all.target.number, 9);
    // SET RANGE counts in the whole file.
    EXPECT_EQ(resolve("*", kTargetIgnoreRange).target.number, 11);
    EXPECT_EQ(resolve(":1", kTargetIgnoreRange).target.number, 1);
    EXPECT_EQ(resolve("-2", kTargetIgnoreRange).target.number, 3);
}

TEST_F(TargetTest, WrapStayAndWhereAFailedSearchLeavesTheLine) {
    at(5);
    // WRAP applies only when the command asks for it.
    current_view().settings.wrap = true;
    EXPECT_EQ(resolve("/the/").error, 17);
    TargetRequest w = resolve("/the/", kTargetWrap);
    EXPECT_EQ(w.target.number, 1);
    EXPECT_TRUE(w.wrapped);
    // The origin is examined last after wrapping.
    EXPECT_EQ(resolve("/alpha/", kTargetWrap).target.number, 5);
    EXPECT_EQ(resolve("/nowhere/", kTargetWrap).error, 17);
    EXPECT_EQ(current(), 5);

    current_view().settings.wrap = false;
    current_view().settings.stay = false;
    EXPECT_EQ(resolve("/nowhere/").error, 17);
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(resolve("/nowhere/", kTargetStopWhereFailed).error, 17);
    EXPECT_EQ(current(), 11);
}

TEST_F(TargetTest, ColumnTargetsStayInTheZone) {
    ViewRecord& v = current_view();
    v.settings.zone_left = 3;
    v.settings.zone_right = 20;
    set_view_column(v, 4);  // column 5
    struct Col {
        const char* text;
        int column;         // from 0
        bool hit_end;
    };
    const Col cases[] = {
        {"2", 6, false}, {"-3", 1, false}, {"-9", 1, true}, {":10", 9, false},
        {":1", 1, true}, {":50", 20, true}, {"*", 20, true},
    };
    for (const Col& c : cases) {
        TargetRequest r = resolve(c.text, kTargetColumn);
        EXPECT_EQ(r.error, 0) << c.text;
        EXPECT_EQ(r.match_start, c.column) << c.text;
        EXPECT_EQ(r.hit_end, c.hit_end) << c.text;
    }
    v.settings.zone_left = 1;
    // A string column target looks right of the column first, then on later lines.
    at(8);  // "gamma x"
    set_view_column(v, 0);
    TargetRequest r = resolve("/x/", kTargetColumn);
    EXPECT_EQ(r.target.number, 8);
    EXPECT_EQ(r.match_start, 6);
    set_view_column(v, 6);
    r = resolve("/a/", kTargetColumn);
    EXPECT_EQ(r.target.number, 10);  // "last line"
    EXPECT_EQ(r.match_start, 1);
    r = resolve("-/a/", kTargetColumn);  // left of the column, from the end down
    EXPECT_EQ(r.target.number, 8);
    EXPECT_EQ(r.match_start, 4);
    v.settings.stream = false;
    EXPECT_EQ(resolve("/a/", kTargetColumn).error, 17);
}

TEST_F(TargetTest, SearchAgainReusesTheCompiledTarget) {
    at(0);
    TargetRequest r = resolve("/x/");
    EXPECT_EQ(r.target.number, 7);
    at(7);
    text_ = "ignored";
    set_parse_text(text_);
    TargetRequest again;
    again.flags = kTargetCatchErrors | kTargetSilent;
    search_again(again);
    EXPECT_EQ(again.target.number, 8);
}

TEST_F(TargetTest, BreakAbandonsASearch) {
    at(0);
    break_flag().store(true);
    EXPECT_EQ(resolve("/nowhere/").error, 80);
    EXPECT_EQ(current(), 0);
    at(7);
    EXPECT_EQ(resolve("para").error, 80);
    EXPECT_EQ(current(), 7);
    clear_break();
}

// Matching one string in one line, without a file.
struct MatchCase {
    const char* line;
    const char* pattern;
    StringOption option;
    bool arbchar, varblank, case_ignore;
    int start, end;   // -1: no match
};

TEST(StringMatch, ArbcharVarblankCaseAndWordOptions) {
    const MatchCase cases[] = {
        {"Hello World", "world", StringOption::None, false, false, true, 6, 11},
        {"Hello World", "world", StringOption::None, false, false, false, -1, -1},
        {"axxxb end", "a$b", StringOption::None, true, false, true, 0, 5},
        {"a b", "a$b", StringOption::None, true, false, true, 0, 3},
        {"ab", "a$$b", StringOption::None, true, false, true, 0, 2},      // a run may be empty
        {"abc", "a?c", StringOption::None, true, false, true, 0, 3},
        {"ac", "a?c", StringOption::None, true, false, true, -1, -1},    // exactly one
        {"a$b", "a$b", StringOption::None, false, false, true, 0, 3},    // ARBCHAR off: literal
        {"x   y", "x y", StringOption::None, false, true, true, 0, 5},
        {"x   y", "x y", StringOption::None, false, false, true, -1, -1},
        {"the end", "the", StringOption::Word, false, false, true, 0, 3},
        {"other", "the", StringOption::Word, false, false, true, -1, -1},
        {"the_end", "the", StringOption::Word, false, false, true, -1, -1},
        {"bathe", "the", StringOption::Suffix, false, false, true, 2, 5},
        {"theme", "the", StringOption::Prefix, false, false, true, 0, 3},
        {"x\xe9the", "the", StringOption::Prefix, false, false, true, -1, -1},  // 128-255 are word characters
        {"abc", "", StringOption::None, false, false, true, 0, 0},
        {"ab", "b  ", StringOption::None, false, false, true, 1, 4},     // blank past the end
        {"", "  ", StringOption::None, false, false, true, 0, 2},
    };
    for (const MatchCase& c : cases) {
        SearchValues v;
        v.arbchar = c.arbchar;
        v.varblank = c.varblank;
        v.case_ignore = c.case_ignore;
        StringTerm t;
        t.text = c.pattern;
        t.option = c.option;
        compile_string_term(t, v);
        StringMatch m;
        bool hit = match_string(t, v, c.line, v.zone_first, v.zone_last, false, false, m);
        SCOPED_TRACE(std::string(c.line) + " / " + c.pattern);
        ASSERT_EQ(hit, c.start >= 0);
        if (hit) {
            EXPECT_EQ(m.start, c.start);
            EXPECT_EQ(m.end, c.end);
        }
    }
}

TEST(StringMatch, HexFormsAreConvertedBeforeCaseFolding) {
    SearchValues v;
    v.hex = true;
    StringTerm t;
    t.text = "x'41 62'";
    compile_string_term(t, v);
    EXPECT_EQ(t.text, "ab");
    StringMatch m;
    EXPECT_TRUE(match_string(t, v, "..AB", 0, 511, false, false, m));
    EXPECT_EQ(m.start, 2);
    StringTerm bad;
    bad.text = "x'4'";
    SilentErrors quiet;
    EXPECT_THROW(compile_string_term(bad, v), EditorError);
}

TEST(StringMatch, ArbcharSpansAndLimits) {
    SearchValues v;
    v.arbchar = true;
    StringTerm t;
    t.text = "x$y?z";
    compile_string_term(t, v);
    StringMatch m;
    ASSERT_TRUE(match_string(t, v, "..xabcyQz", 0, 511, false, false, m));
    EXPECT_EQ(m.start, 2);
    ASSERT_EQ(m.spans.size(), 2u);
    EXPECT_TRUE(m.spans[0].multi);
    EXPECT_EQ(m.spans[0].start, 3);
    EXPECT_EQ(m.spans[0].length, 3);   // "abc"
    EXPECT_FALSE(m.spans[1].multi);
    EXPECT_EQ(m.spans[1].start, 7);    // "Q"

    // The match must end within the zone.
    v.zone_last = 7;
    EXPECT_FALSE(match_string(t, v, "..xabcyQz", 0, 7, false, false, m));

    // More than eight of one ARBCHAR is an error; runs count once.
    SilentErrors quiet;
    StringTerm many;
    many.text = "a$b$c$d$e$f$g$h$i$";
    try {
        compile_string_term(many, v);
        FAIL() << "nine ARBCHARs accepted";
    } catch (const EditorError& e) {
        EXPECT_EQ(e.number(), 33);
    } catch (...) {
        FAIL();
    }
    StringTerm runs;
    runs.text = "a$$$$$$$$$$b";
    EXPECT_NO_THROW(compile_string_term(runs, v));
    EXPECT_EQ(runs.multi_count, 1);
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

TEST_F(TargetTest, SetRangeTakesTwoTargetsInTheWholeFile) {
    auto set_range = [&](const std::string& text) {
        text_ = text;
        set_parse_text(text_);
        try {
            SilentErrors quiet;
            set_range_from_operands();
            return 0;
        } catch (const EditorError& e) {
            return e.number();
        }
    };
    at(5);
    EXPECT_EQ(set_range(":3 :7"), 0);
    EXPECT_EQ(current_view().range_top, 2);
    EXPECT_EQ(current_view().range_bottom, 8);
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(resolve("*").target.number, 8);
    // The second target is counted from the current line too, beyond the old range.
    EXPECT_EQ(set_range("-4 +5"), 0);
    EXPECT_EQ(current_view().range_top, 0);
    EXPECT_EQ(current_view().range_bottom, 11);
    // A range the wrong way round, or with more after it, changes nothing.
    EXPECT_EQ(set_range(":6 :4"), 28);
    EXPECT_EQ(set_range(":4 :6 :8"), 2);
    EXPECT_EQ(current_view().range_bottom, 11);
    // The current line moves into a range that leaves it out.
    EXPECT_EQ(set_range(":8 :9"), 0);
    EXPECT_EQ(current(), 7);
    EXPECT_EQ(current_view().current_node, line_node_at(7));
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

// Any text at all: resolution either succeeds or reports an error number, and the
// current line is always back on the origin (STAY is on).
TEST_F(TargetTest, ArbitraryTextsNeverLoseTheCurrentLine) {
    const std::string alphabet = "+-:;.*~^&|/ 0123456789abelnprstwxALSP$?'\"";
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    current_view().settings.arbchar = true;
    current_view().settings.wrap = true;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (uint32_t n = next() % 14; n > 0; --n) text += alphabet[(next() >> 8) % alphabet.size()];
        LineNumber from = static_cast<LineNumber>((next() >> 8) % 12);
        at(from);
        uint32_t flags = (next() >> 4) & (kTargetColumn | kTargetWrap | kTargetIgnoreRange | kTargetLast);
        TargetRequest r = resolve(text, flags);
        ASSERT_EQ(current(), from) << text;
        ASSERT_EQ(current_view().current_node, line_node_at(from)) << text;
        if (r.error == 0) {
            ASSERT_GE(r.target.number, 0) << text;
            ASSERT_LE(r.target.number, 11) << text;
            ASSERT_EQ(r.target.node, line_node_at(r.target.number)) << text;
        } else {
            ASSERT_NE(find_error(r.error), nullptr) << text << " " << r.error;
        }
    }
}

}  // namespace
}  // namespace virno
