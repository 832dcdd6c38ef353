// Round trips: sources compiled by the writer and read back through the engine
// give every topic's lines, attributes, control lines and cross references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unordered_map>

#include "tests/vhelp/help_fixtures.hh"
#include "vhelp/engine/help_engine.hh"

namespace vhelp {
namespace {

// Compiles help sources, writes the database to a temporary file, opens it with the engine and
// compares what comes back with the parsed HelpSource. round_trip_in() does this for one
// combination of keyword and Huffman coding, and check_round_trip() makes the comparison, so the
// parsed source serves as the expected result throughout. The inputs are the sample files,
// randomly generated text and the tree's own help text. Names are lowered before they are used as
// keys, because the engine is expected to find them in any case.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::pair<std::string, std::string>> read_sources(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    // A directory that does not exist gives an empty list, which each caller handles in its own
    // way.
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".vhs") files.push_back(e.path());
    // Directory iteration has no defined order, and topics are numbered in the order their sources
    // are parsed. Sorting makes the numbering repeatable.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out.emplace_back(f.string(), s.str());
    }
    return out;
}

std::filesystem::path source_dir() {
    return test::source_root();
}

// Every topic of source, read back from db: names find it, its lines and control
// lines come back in order with their attributes, and each cross reference leads
// to the topic that owns the name it was written with.
void check_round_trip(const HelpSource& source, const std::vector<uint8_t>& db, const std::string& internal) {
    // An ASSERT only returns from this function, so the caller carries on after a failure here.
    ASSERT_FALSE(db.empty());
    std::string path = test::write_file(test::temp_dir(), "round.hlp", db);
    HelpEngine engine;
    ContextHandle first = engine.help_open(path);
    ASSERT_FALSE(is_open_error(first)) << first;
    uint16_t file = handle_file(first);
    // Builds the handle that names topic t directly by number, without going through a context
    // string.
    auto topic_handle = [&](size_t t) { return make_handle(file, static_cast<uint16_t>(kTopicBit | t)); };
    EXPECT_EQ(engine.help_unique(first), topic_handle(0)) << "the first topic is the default one";

    std::unordered_map<std::string, size_t> owner;
    // emplace() keeps the first entry, so a name used by two topics is expected to lead to the
    // earlier one.
    for (size_t t = 0; t < source.topics.size(); ++t)
        for (const auto& n : source.topics[t].names) owner.emplace(lower(n), t);
    // A lookup yields a handle for the name, and help_unique() turns it into the topic's handle.
    // Aliases of one topic therefore compare equal.
    auto resolve = [&](const std::string& key) { return engine.help_unique(engine.help_find_context(key, first)); };

    const uint8_t control = static_cast<uint8_t>(engine.help_file(first)->header.control);
    // Attributes 0 to 7 map to 0x40 to 0x47, so a cell that kept its raw attribute could not pass
    // for a translated one: underline, 4, must arrive as 0x44.
    std::vector<uint8_t> table(8);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(0x40 + i);

    for (size_t t = 0; t < source.topics.size(); ++t) {
        const SourceTopic& st = source.topics[t];
        SCOPED_TRACE("topic " + std::to_string(t) + " at " + st.place.file + ":" + std::to_string(st.place.line));
        for (const auto& n : st.names) {
            EXPECT_EQ(resolve(n), topic_handle(owner.at(lower(n)))) << n;
            // The same name in upper case must reach the same topic.
            std::string upper = n;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(resolve(upper), topic_handle(owner.at(lower(n)))) << upper;
        }
        if (!st.names.empty()) {
            auto name = engine.help_context_name(topic_handle(t));
            ASSERT_TRUE(name);
            // The engine reports the first name written for a topic, with the file's internal name
            // in front, as in "SAMPLE.HLP!name".
            EXPECT_EQ(*name, internal + "!" + st.names[0]);
        }

        TopicBuffer buf;
        ASSERT_TRUE(engine.help_load_topic(topic_handle(t), buf));
        EXPECT_EQ(help_line_count(buf), static_cast<int>(st.lines.size())) << "control lines are hidden";
        // With 0xFF the control lines are no longer hidden and take the first line numbers. This
        // has to follow the count above, which expects them hidden.
        buf.hide = 0xFF;
        int n = 1;
        for (const SourceControl& c : st.controls) {
            auto off = help_line(n++, buf);
            ASSERT_TRUE(off);
            // A control line reads back as the file's control byte, the directive's letter and
            // then its operand.
            std::string expect = std::string(1, static_cast<char>(control)) + c.letter + c.operand;
            EXPECT_EQ(help_line_text(buf, *off), expect);
        }
        // Text starts after the control lines: a topic with three of them has its first text line
        // at number 4.
        const int first_text = n;
        for (const SourceLine& l : st.lines) {
            auto off = help_line(n, buf);
            ASSERT_TRUE(off) << "line " << n;
            EXPECT_EQ(help_line_text(buf, *off), l.text);
            // Room for 300 cells of two bytes, more than the 254 characters a source line may
            // have, so no line is cut.
            std::vector<uint8_t> cells(600);
            int bytes = help_line_cells(n, 300, cells, buf, table);
            ASSERT_EQ(bytes, static_cast<int>(2 * l.text.size()));
            for (size_t i = 0; i < l.text.size(); ++i) {
                // The character is the even byte of each cell and its translated attribute the odd
                // one.
                ASSERT_EQ(cells[2 * i], static_cast<uint8_t>(l.text[i]));
                ASSERT_EQ(cells[2 * i + 1], table[l.attrs[i]]) << "line " << n << " column " << i + 1;
            }
            ++n;
        }
        EXPECT_FALSE(help_line(n, buf)) << "nothing after the last line";

        // All hotspots, walking forward from the top, are the source's links in order.
        std::vector<std::pair<int, const SourceLink*>> expected;
        // Line numbers include the control lines, since the hotspot search runs on the same buffer
        // with nothing hidden.
        for (size_t i = 0; i < st.lines.size(); ++i)
            for (const auto& k : st.lines[i].links) expected.emplace_back(first_text + static_cast<int>(i), &k);
        Hotspot h;
        h.line = 1;
        h.start = 0;
        for (const auto& [line, link] : expected) {
            ASSERT_TRUE(help_next_hotspot(0, buf, h)) << link->target;
            EXPECT_EQ(h.line, line);
            EXPECT_EQ(h.start, link->start);
            EXPECT_EQ(h.end, link->end);
            // A '!' after the first character means the target names a topic in another help file,
            // which this database cannot resolve. Only its position is checked then.
            if (link->target.find('!', 1) == std::string::npos) {
                EXPECT_EQ(resolve(h.target), topic_handle(owner.at(lower(link->target)))) << link->target;
            }
            Hotspot at;
            at.line = h.line;
            // Probing the hotspot's last column must give back its first, which shows that the end
            // column belongs to the hotspot.
            at.start = h.end;
            EXPECT_TRUE(help_hotspot_at(buf, at));
            EXPECT_EQ(at.start, link->start);
            // Continues just past this hotspot, so a second link on the same line is still found.
            h.start = h.end + 1;
        }
        EXPECT_FALSE(help_next_hotspot(0, buf, h)) << "no hotspot beyond the source's links";
    }

    // Topics come in file order, and the last one has no next topic.
    ContextHandle h = first;
    for (size_t t = 1; t < source.topics.size(); ++t) {
        h = engine.help_unique(engine.help_next_topic(h, +1));
        EXPECT_EQ(h, topic_handle(t));
    }
    // Zero is the engine's answer when there is no topic to step to.
    EXPECT_EQ(engine.help_next_topic(h, +1), 0u);
}

struct WriteVariant {
    const char* name;
    bool keywords;
    bool huffman;
};

// Compiles the sources in one coding and reads every topic back.
void round_trip_in(const WriteVariant& v, const std::vector<std::pair<std::string, std::string>>& sources,
                   const char* internal_name) {
    SCOPED_TRACE(v.name);
    // Each coding parses into a new HelpSource, because parsing adds to the topics and errors
    // already there.
    HelpSource source;
    WriteOptions options;
    options.internal_name = internal_name;
    options.keywords = v.keywords;
    options.huffman = v.huffman;
    auto db = test::compile(sources, source, options);
    ASSERT_TRUE(source.errors.empty()) << source.errors[0].place.file << ":" << source.errors[0].place.line
                                       << ": " << source.errors[0].message;
    check_round_trip(source, db, internal_name);
}

TEST(HelpRoundTrip, SampleSourcesInEveryCoding) {
    auto sources = read_sources(source_dir() / "tests/vhelp/data");
    // Guards against a wrong source root, where an empty list would let the test pass without
    // checking anything.
    ASSERT_EQ(sources.size(), 2u);
    const WriteVariant variants[] = {
        {"keywords and huffman", true, true},
        {"huffman only", false, true},
        {"keywords only", true, false},
        {"stored", false, false},
    };
    for (const auto& v : variants) round_trip_in(v, sources, "SAMPLE.HLP");
}

// Random sources made of words that repeat (keywords), runs of blanks and of one
// character, escapes, markup and cross references, in every coding.
TEST(HelpRoundTrip, RandomSources) {
    // The two bytes C4 C4 are not valid UTF-8 and stay as they are, while E2 94 80 is the UTF-8
    // form of the same box-drawing character.
    const char* pieces[] = {"the ", "line ", "command ", "current", ", ", ". ", "    ", "          ", "-----",
                            "==========", "\\{", "\\}", "\\\\", "{b bold}", "{u under} ", "{d dim}", "x", "Q",
                            "0123", "\t", "\xc4\xc4", "\xe2\x94\x80", "\x10", "\x1a"};
    // The fixed seed makes every run generate the same sources, so a failing round can be
    // repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int topics = 1 + static_cast<int>(rng() % 25);
        std::string text;
        for (int t = 0; t < topics; ++t) {
            text += ".topic t" + std::to_string(t) + (rng() % 3 == 0 ? " \"alias " + std::to_string(t) + "\"" : "") + "\n";
            if (rng() % 2) text += ".title Topic number " + std::to_string(t) + "\n";
            // Targets are drawn from the topics of this round, and t0 exists in every round, so
            // the reference check has nothing to reject.
            if (rng() % 4 == 0) text += ".seealso t0, t" + std::to_string(rng() % topics) + "\n";
            int lines = static_cast<int>(rng() % 30);
            for (int l = 0; l < lines; ++l) {
                std::string line;
                int n = static_cast<int>(rng() % 20);
                for (int k = 0; k < n; ++k) {
                    std::string piece = rng() % 7 == 0 ? "{l see|t" + std::to_string(rng() % topics) + "}"
                                                       : pieces[rng() % std::size(pieces)];
                    if (piece == "\x10" || piece == "\x1a") piece = "";   // control bytes are not text
                    line += piece;
                }
                // An overlong line is emptied, not shortened, because a cut could fall inside a
                // piece such as "{b bold}" and leave its brace open.
                if (line.size() > 150) line.resize(0);
                if (!line.empty() && line[0] == '.') line = "." + line;   // a text line, not a directive
                text += line + "\n";
            }
        }
        const WriteVariant variants[] = {{"all", true, true}, {"no keywords", false, true}, {"stored", true, false}};
        for (const auto& v : variants) round_trip_in(v, {{"random.vhs", text}}, "R.HLP");
    }
}

// The system's own help text, when it is in the source tree.
TEST(HelpRoundTrip, SystemHelpText) {
    auto sources = read_sources(source_dir() / "help");
    if (sources.empty()) GTEST_SKIP() << "no help/*.vhs in this tree";
    HelpSource source;
    WriteOptions options;
    options.internal_name = "VREF50.HLP";
    auto db = test::compile(sources, source, options);
    if (!source.errors.empty()) {
        // Reports every error with its place, so an author can correct them in one go.
        for (const auto& e : source.errors) ADD_FAILURE() << e.place.file << ":" << e.place.line << ": " << e.message;
        return;
    }
    check_round_trip(source, db, "VREF50.HLP");
}

}  // namespace
}  // namespace vhelp
