// The source reader: markup to text and attributes, directives to control lines,
// and the errors a help author gets with their file and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vhelp/compiler/help_source.hh"

namespace vhelp {
namespace {

using ::testing::HasSubstr;

HelpSource parse(const std::string& text) {
    HelpSource s;
    parse_help_source("t.vhs", text, s);
    return s;
}

// Attributes as one digit per character, so a table row shows them under the text.
std::string attr_digits(const SourceLine& l) {
    std::string s;
    for (uint8_t a : l.attrs) s.push_back(static_cast<char>('0' + a));
    return s;
}

// attrs has one digit for each character of text, after markup is removed and tabs are expanded.
struct MarkupCase {
    const char* source;
    const char* text;
    const char* attrs;
};

TEST(HelpSource, InlineMarkupGivesTextAndAttributes) {
    // The rows show b as 1, d as 2, and both u and l as 4. An inner group replaces the outer
    // attribute and does not combine with it: in "{b x{u y}z}" the y is 4, not 5, and z returns to
    // 1. The tab after "a" fills up to column 8, which puts "b" in column 9.
    const MarkupCase cases[] = {
        {"plain", "plain", "00000"},
        {"a {b bold} c", "a bold c", "00111100"},
        {"{u under}{d dim}", "underdim", "44444222"},
        {"{b x{u y}z}", "xyz", "141"},
        {"\\{b not\\} a\\\\b", "{b not} a\\b", "00000000000"},
        {"a\tb", "a       b", "000000000"},
        {"x {l see|change}!", "x see!", "004440"},
        {"{b bold {l change} end}", "bold change end", "111114444441111"},
        {"..dot line", ".dot line", "000000000"},
        {"trailing   ", "trailing", "00000000"},
    };
    for (const auto& c : cases) {
        HelpSource s = parse(std::string(".topic t\n") + c.source + "\n");
        // The ASSERTs stop the test before an empty error, topic or line list would be indexed.
        ASSERT_TRUE(s.errors.empty()) << c.source << ": " << s.errors[0].message;
        ASSERT_EQ(s.topics[0].lines.size(), 1u) << c.source;
        EXPECT_EQ(s.topics[0].lines[0].text, c.text) << c.source;
        EXPECT_EQ(attr_digits(s.topics[0].lines[0]), c.attrs) << c.source;
    }
}

TEST(HelpSource, Utf8BecomesCodePage437) {
    // The literal is split before "b" because a hex escape takes every hex digit that follows, and
    // \xC4b would be one oversized character. Typographic quotes and dashes have plain ASCII
    // replacements.
    const std::pair<const char*, const char*> cases[] = {
        {"a\u2500\u2500b", "a\xC4\xC4" "b"},               // box drawing
        {"caf\u00e9 \u00b1", "caf\x82 \xF1"},
        {"\u201cq\u201d \u2014 it\u2019s", "\"q\" - it's"},
        {"raw \xC4\xC4 stays", "raw \xC4\xC4 stays"},        // not UTF-8: already code page 437
    };
    for (const auto& [source, text] : cases) {
        HelpSource s = parse(std::string(".topic t\n") + source + "\n");
        ASSERT_TRUE(s.errors.empty()) << source;
        EXPECT_EQ(s.topics[0].lines[0].text, text) << source;
    }
    // The euro sign has no code in page 437 and no replacement, so it is an error that names the
    // code point.
    HelpSource s = parse(".topic t\nprice \u20ac5\n");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].place.line, 2);
    EXPECT_THAT(s.errors[0].message, HasSubstr("U+20AC"));
}

TEST(HelpSource, LinksKeepColumnsAndTargets) {
    HelpSource s = parse(".topic t\nsee {l change} and {l the set|set wrap}\n{l lone}\n");
    ASSERT_TRUE(s.errors.empty());
    const auto& links = s.topics[0].lines[0].links;
    ASSERT_EQ(links.size(), 2u);
    // Columns count from 1 in the finished text and include both ends: in "see change and the
    // set", "change" covers 5 to 10 and "the set" 16 to 22. The target is what follows '|', or the
    // shown text when there is none.
    EXPECT_EQ(links[0].start, 5);
    EXPECT_EQ(links[0].end, 10);
    EXPECT_EQ(links[0].target, "change");
    EXPECT_EQ(links[1].start, 16);
    EXPECT_EQ(links[1].end, 22);
    EXPECT_EQ(links[1].target, "set wrap");
    EXPECT_EQ(s.topics[0].lines[1].links[0].target, "lone");
}

TEST(HelpSource, MarkupRunsOnAcrossLines) {
    // The line break and the indentation inside the link become a single space in its target,
    // though each line keeps its own text.
    HelpSource s = parse(".topic t\nsee {b two\nlines} and {l set\n  wrap} here\n");
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    const auto& lines = s.topics[0].lines;
    EXPECT_EQ(attr_digits(lines[0]), "0000111");
    EXPECT_EQ(lines[1].text, "lines and set");
    // The link's text on each line is its own hotspot; both lead to "set wrap".
    ASSERT_EQ(lines[1].links.size(), 1u);
    EXPECT_EQ(lines[1].links[0].target, "set wrap");
    EXPECT_EQ(lines[1].links[0].start, 11);
    ASSERT_EQ(lines[2].links.size(), 1u);
    EXPECT_EQ(lines[2].links[0].target, "set wrap");
    EXPECT_EQ(lines[2].links[0].start, 1);
    // The second part covers the indentation too: two blanks and "wrap" make six columns.
    EXPECT_EQ(lines[2].links[0].end, 6);
}

TEST(HelpSource, DirectivesBecomeControlLines) {
    HelpSource s = parse(
        ".; a comment\n"
        ".topic first \"set wrap\" WRAP\n"
        ".title The first topic\n"
        ".popup\n.list\n.toc contents\n.seealso a,  b , \"c d\"\n.fixed 3\n.prev p\n.next n\n"
        "text\n\n\n");
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    const SourceTopic& t = s.topics[0];
    EXPECT_THAT(t.names, ::testing::ElementsAre("first", "set wrap", "WRAP"));
    std::string letters, operands;
    for (const auto& c : t.controls) {
        letters.push_back(c.letter);
        operands += c.operand + "|";
    }
    // One letter per directive, in source order. The ".;" comment produces no control line, and
    // .topic fills names instead.
    EXPECT_EQ(letters, "ngicrz<>");
    // Each operand is followed by '|', so .popup and .list show up as empty ones. The .seealso
    // list is rewritten with even spacing and without quotes.
    EXPECT_EQ(operands, "The first topic|||contents|a, b, c d|3|p|n|");
    EXPECT_EQ(t.controls[4].refs, (std::vector<std::string>{"a", "b", "c d"}));
    ASSERT_EQ(t.lines.size(), 1u) << "blank lines at the end of a topic are dropped";
}

// source is a std::string because one case is assembled at run time; message need only occur
// somewhere in the reported text.
struct ErrorCase {
    std::string source;
    int line;
    const char* message;
};

TEST(HelpSource, ErrorsNameTheLine) {
    const ErrorCase cases[] = {
        {"text first\n", 1, "before the first .topic"},
        {".title x\n", 1, "before the first .topic"},
        {".topic t\n.bogus\n", 2, "unknown directive .bogus"},
        {".topic t\n{x y}\n", 2, "'{' must begin"},
        {".topic t\na } b\n", 2, "closes nothing"},
        {".topic t\n{b open\n.title x\n", 2, "not closed before a directive"},
        {".topic t\nx\n{l open\nmore\n", 3, "not closed before the end of the topic"},
        {".topic t\n{l |x}\n", 2, "empty cross reference"},
        {".topic t\n{l a{b}}\n", 2, "inside a cross reference"},
        {".topic t\n.fixed 0\n", 2, ".fixed needs"},
        {".topic t\n.fixed 100\n", 2, ".fixed needs"},
        {".topic t\n.toc\n", 2, "needs a topic name"},
        {".topic t\n.seealso a,,b\n", 2, "empty name"},
        {".topic t\n.popup x\n", 2, "takes no operand"},
        {".topic a!b\n", 1, "'!'"},
        {".topic \"open\n", 1, "unclosed"},
        {".topic\n", 1, "needs at least one name"},
        {".topic t\nbell\x07here\n", 2, "control character"},
        {".topic t\n\xff starts badly\n", 2, "0xFF"},
        {(".topic t\n.seealso " + std::string(200, 'a') + ", " + std::string(60, 'b') + "\n"), 2,
         "operand longer than 252"},
    };
    for (const auto& c : cases) {
        HelpSource s = parse(c.source);
        ASSERT_FALSE(s.errors.empty()) << c.source;
        // Only the first error is compared; a source may produce more.
        EXPECT_EQ(s.errors[0].place.line, c.line) << c.source;
        EXPECT_EQ(s.errors[0].place.file, "t.vhs");
        EXPECT_THAT(s.errors[0].message, HasSubstr(c.message)) << c.source;
    }
}

TEST(HelpSource, OverlongLinesAndTitlesAreErrors) {
    // Each limit is exceeded by one, at 71 and 255, while the line of 254 is accepted. A line
    // record's length byte counts itself, so 254 characters already bring it to 255.
    HelpSource s = parse(".topic t\n.title " + std::string(71, 't') + "\n" + std::string(255, 'x') + "\n" +
                         std::string(254, 'y') + "\n");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_THAT(s.errors[0].message, HasSubstr("title longer than 70"));
    EXPECT_THAT(s.errors[1].message, HasSubstr("longer than 254"));
    // The overlong line is left out of the topic, so only the second one remains.
    EXPECT_EQ(s.topics[0].lines.size(), 1u);
}

TEST(HelpSource, ReferencesAreCheckedAcrossFilesIgnoringCase) {
    HelpSource s;
    // "TWO" and "Two" refer to a topic that the second file defines, so references can be checked
    // only once both files are parsed. "other.hlp!x" points into another help file and is not
    // reported.
    parse_help_source("a.vhs", ".topic one\n.toc TWO\nsee {l Two} {l other.hlp!x}\n", s);
    parse_help_source("b.vhs", ".topic two\n.seealso one, missing\n{l nowhere}\n", s);
    check_help_references(s);
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].place.file, "b.vhs");
    // Lines are counted separately in each file, and errors keep the order of the references.
    EXPECT_EQ(s.errors[0].place.line, 2);
    EXPECT_THAT(s.errors[0].message, HasSubstr("\"missing\""));
    EXPECT_EQ(s.errors[1].place.line, 3);
    EXPECT_THAT(s.errors[1].message, HasSubstr("\"nowhere\""));
}

}  // namespace
}  // namespace vhelp
