// The word rules of FLOW and the filling of lines, without a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/commands/flow_layout.hh"

namespace virno {
namespace {

TEST(FlowLayout, BlanksAfterAWord) {
    struct Case {
        const char* word;
        const char* next;
        int blanks;
    };
    const Case cases[] = {
        {"end.", "Next", 2},    {"end.", "next", 1},     {"Mr.", "Smith", 1},   {"Mrs.", "Jones", 1},
        {"Hello.", "World", 2}, {"Maybe.", "Yes", 2},    {"etc.", "The", 2},    {"A.", "B", 1},
        {"why?", "Because", 2}, {"no!", "Yes", 2},       {"list:", "one", 2},   {"said.\"", "He", 2},
        {"(so.)", "Then", 2},   {"word,", "Next", 1},    {"plain", "Next", 1},  {"\"", "X", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(blanks_after(c.word, c.next, true), c.blanks) << c.word << " " << c.next;
    EXPECT_EQ(blanks_after("end.", "Next", false), 1);
    EXPECT_EQ(blanks_after("list:", "one", false), 1);
}

TEST(FlowLayout, JustifySpreadsTheExtraBlanks) {
    struct Case {
        const char* in;
        int right;
        const char* out;
    };
    const Case cases[] = {
        {"aa bb cc dd ee", 15, "aa bb cc dd  ee"},          // one left over: the 4th blank
        {"aa bb cc dd ee", 16, "aa bb  cc dd  ee"},         // two: every 2nd blank
        {"aa bb cc", 12, "aa   bb   cc"},                   // evenly
        {"  aa bb", 10, "  aa    bb"},                      // the indent stays
        {"single", 20, "single"},                           // no blank to widen
        {"aa bb", 4, "aa bb"},                              // already past the margin
    };
    for (const Case& c : cases) {
        std::string line = c.in;
        justify_line(line, c.right);
        EXPECT_EQ(line, c.out) << c.in << " to " << c.right;
    }
}

std::vector<std::string> flow(const FlowRules& r, const std::vector<std::string>& words) {
    std::vector<std::string> out;
    FlowLayout f(r, [&](const std::string& l) { out.push_back(l); });
    for (const std::string& w : words) f.add_word(w);
    f.end_paragraph();
    return out;
}

TEST(FlowLayout, MarginsIndentAndTruncation) {
    FlowRules r;
    r.left = 0;
    r.right = 20;
    r.indent = 3;
    const std::vector<std::string> words = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
    EXPECT_EQ(flow(r, words), (std::vector<std::string>{"   one two three", "four five six seven", "eight"}));
    // A continuation line never starts so far right that its word passes the
    // truncation column.
    r.left = 8;
    r.indent = 0;
    r.trunc = 12;
    r.right = 12;
    EXPECT_EQ(flow(r, {"abcdefgh", "abcdefgh", "ab"}),
              (std::vector<std::string>{"abcdefgh", "    abcdefgh", "        ab"}));
}

}  // namespace
}  // namespace virno
