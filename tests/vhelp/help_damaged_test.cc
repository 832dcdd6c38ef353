// Damaged help files: each gives the engine's failure values and never a crash or a
// read outside what was read from the file (the suite runs under ASan and UBSan).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/vhelp/help_fixtures.hh"
#include "vhelp/engine/help_engine.hh"

namespace vhelp {
namespace {

using test::exercise_help_file;
using test::line_record;
using test::RawHelpFile;

// Compiles the two sample sources into one help file held in memory. A sample that cannot be
// opened goes to the compiler as empty text, so every caller checks the result for empty before it
// cuts or patches it.
std::vector<uint8_t> sample_database() {
    std::vector<std::pair<std::string, std::string>> sources;
    for (const char* name : {"sample_a.vhs", "sample_b.vhs"}) {
        std::ifstream in(std::filesystem::path(test::source_root()) / "tests/vhelp/data" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        sources.emplace_back(name, s.str());
    }
    HelpSource source;
    return test::compile(sources, source, WriteOptions{"SAMPLE.HLP"});
}

// Uses one fixed name for the damaged copy and returns its path, ready for help_open or
// exercise_help_file.
std::string save(const std::vector<uint8_t>& bytes) { return test::write_file(test::temp_dir(), "d.hlp", bytes); }

// Stores the low byte first, so 0xFFFFFFF0 becomes F0 FF FF FF. The range is not checked: at + 4
// must not be greater than b.size().
void set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void set16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Several tests below damage this same database, so their failures mean something only if the
// untouched bytes load completely.
TEST(HelpDamaged, SampleDatabaseIsSound) {
    auto db = sample_database();
    ASSERT_FALSE(db.empty());
    auto r = exercise_help_file(save(db));
    EXPECT_EQ(r.failed, 0);
    // This counts the topics of both samples together, so adding a topic to a sample or removing
    // one changes the number.
    EXPECT_EQ(r.loaded, 9);
}

// Cut at every byte (so at every section boundary too): a short header is error 2,
// a help file shorter than its header says is error 5.
TEST(HelpDamaged, TruncatedAnywhere) {
    auto db = sample_database();
    ASSERT_FALSE(db.empty());
    std::string dir = test::temp_dir();
    // Starting at 2 keeps both magic bytes in the file. The last round drops just one byte, the
    // smallest cut possible.
    for (size_t size = 2; size < db.size(); ++size) {
        std::vector<uint8_t> cut(db.begin(), db.begin() + static_cast<std::ptrdiff_t>(size));
        auto r = exercise_help_file(test::write_file(dir, "cut.hlp", cut));
        // A cut at exactly kHeaderSize leaves a whole header with nothing behind it, so it already
        // belongs to the second kind of error.
        EXPECT_EQ(r.open, size < kHeaderSize ? kOpenNoHeader : kOpenNotHelp) << "cut at " << size;
    }
}

TEST(HelpDamaged, SectionOffsetsOutsideTheFile) {
    auto db = sample_database();
    ASSERT_FALSE(db.empty());
    // The section table holds 32-bit offsets, four bytes per entry, and its kSecEnd entry gives
    // the length of the help file. The cases are built from this value so that they stay just
    // outside the file if the samples change.
    uint32_t total = get32(db, kOffSections + 4 * kSecEnd);
    struct Case {
        int section;
        uint32_t value;
    } cases[] = {
        {kSecEnd, total + 1},      {kSecEnd, 0},           {kSecEnd, 10},
        {kSecTopicIndex, total + 4}, {kSecContexts, 12},   {kSecHuffman, 0xFFFFFFF0},
        {kSecKeywords, get32(db, kOffSections + 4 * kSecHuffman) + 2},   // after the section that follows it
    };
    for (const auto& c : cases) {
        // Each case patches one entry of a fresh copy, so the refusal can only come from that
        // entry and not from an earlier case.
        auto bad = db;
        set32(bad, kOffSections + 4 * c.section, c.value);
        EXPECT_EQ(exercise_help_file(save(bad)).open, kOpenNotHelp) << c.section << " = " << c.value;
    }
}

// A small file with one sound topic (1) and one to damage (0).
RawHelpFile file_with(std::vector<uint8_t> damaged_topic) {
    RawHelpFile raw;
    // The cases depend on this list. Keyword 0 is the only one, so number 1 is already out of
    // range, and its four letters do not fit a topic with a length of 3.
    raw.keywords = {"word"};
    raw.contexts = {"bad", "good"};
    // Entry i gives the topic of context i, so "bad" leads to topic 0 and "good" to topic 1.
    raw.map = {0, 1};
    raw.topics.push_back(std::move(damaged_topic));
    // One line and the end of the topic: 4 counts itself and the three letters, 3 counts itself
    // and the two attribute bytes after it, and the last 0 stands where another line would begin.
    raw.topics.push_back(RawHelpFile::stored_topic({4, 'o', 'k', '!', 3, 0, 0xFF, 0}));
    return raw;
}

// The first argument of stored() is the expanded length the topic claims, the second the codes
// that must produce it. A code can thus fail at either end: 0x19 '-' without a count runs out of
// input, while 0x19 '-' 9 writes nine characters into a topic of three. The last case has a single
// byte, too few for the length itself.
TEST(HelpDamaged, BadCodesFailOnlyTheirTopic) {
    struct Case {
        const char* what;
        std::vector<uint8_t> topic;
    } cases[] = {
        {"blank count past the end", RawHelpFile::stored(5, {'a', 0x18})},
        {"run byte past the end", RawHelpFile::stored(5, {'a', 0x19, '-'})},
        {"escape past the end", RawHelpFile::stored(5, {'a', 0x1A})},
        {"keyword number past the end", RawHelpFile::stored(5, {'a', 0x10})},
        {"keyword that does not exist", RawHelpFile::stored(5, {0x10, 0x01})},
        {"keyword 1023 of one", RawHelpFile::stored(5, {0x17, 0xFF})},
        {"run longer than the topic", RawHelpFile::stored(3, {0x19, '-', 9})},
        {"blanks longer than the topic", RawHelpFile::stored(3, {0x18, 200})},
        {"keyword longer than the topic", RawHelpFile::stored(3, {0x10, 0x00})},
        {"stream shorter than its length", RawHelpFile::stored(50, {'a', 'b'})},
        {"no length", {0x07}},
    };
    for (const auto& c : cases) {
        auto r = exercise_help_file(save(file_with(c.topic).build()));
        // Opening does not expand topics, so the file opens and the damage shows only when topic 0
        // is loaded. Topic 1 must still load beside it.
        ASSERT_FALSE(is_open_error(r.open)) << c.what;
        EXPECT_EQ(r.failed, 1) << c.what;
        EXPECT_EQ(r.loaded, 1) << c.what;
    }
}

// An entry with the top bit set is a leaf. Otherwise it is the byte offset of the 0-branch, and
// the entry right after it is the 1-branch. So {0, leaf} goes back to the root on each 0-bit, and
// offset 3 points into the middle of an entry.
TEST(HelpDamaged, BadHuffmanTrees) {
    struct Case {
        const char* what;
        std::vector<uint16_t> tree;
    } cases[] = {
        {"a node that branches to itself", {0, 0x8000 | 'a'}},
        {"a loop of two nodes", {4, 0, 0x8000 | 'a'}},
        {"a branch outside the tree", {0x7FFE, 0x8000 | 'a'}},
        {"a branch to an odd offset at the end", {3, 0x8000 | 'a'}},
        {"the 1-branch runs off the end", {2}},
        {"a lone internal node", {0x0000}},
    };
    for (const auto& c : cases) {
        RawHelpFile raw;
        raw.tree = c.tree;
        raw.contexts = {"t"};
        raw.map = {0};
        // The 32 zero bits follow the 0-branches and the final FF the 1-branches. In the loop of
        // two nodes the zeros give 32 letters and the ones four more, so 36 of the 40 are reached
        // and the load has to fail.
        raw.topics.push_back(RawHelpFile::stored(40, {0x00, 0x00, 0x00, 0x00, 0xFF}));
        auto r = exercise_help_file(save(raw.build()));
        // A bad tree does not stop the file from opening; it costs only the topics that are
        // decoded with it.
        ASSERT_FALSE(is_open_error(r.open)) << c.what;
        EXPECT_EQ(r.failed, 1) << c.what;
    }
    // A tree that is one leaf decodes without input; an empty keyword then makes
    // no progress, and must still end.
    RawHelpFile raw;
    raw.tree = {0x8000 | 0x10};
    raw.keywords = {""};
    raw.contexts = {"t"};
    raw.map = {0};
    raw.topics.push_back(RawHelpFile::stored(10, {}));
    EXPECT_EQ(exercise_help_file(save(raw.build())).failed, 1);
}

TEST(HelpDamaged, IndexMapAndStringsOutOfRange) {
    {
        auto raw = file_with(RawHelpFile::stored_topic({0}));
        raw.map = {7, 1};   // "bad" names a topic that does not exist
        std::string path = save(raw.build());
        HelpEngine e;
        ContextHandle first = e.help_open(path);
        ASSERT_FALSE(is_open_error(first));
        ContextHandle bad = e.help_find_context("bad", first);
        // The lookup compares context strings only, so it finds "bad" without noticing its map
        // entry. The calls that need the topic are the ones that fail.
        EXPECT_NE(bad, 0u);
        EXPECT_EQ(e.help_unique(bad), 0u);
        EXPECT_EQ(e.help_topic_size(bad), 0u);
        TopicBuffer b;
        EXPECT_FALSE(e.help_load_topic(bad, b));
        EXPECT_TRUE(e.help_load_topic(e.help_find_context("good", first), b));
        // Topics are numbered from 0, so with two topics number 2 is the first that does not
        // exist.
        EXPECT_FALSE(e.help_load_topic(make_handle(handle_file(first), kTopicBit | 2), b));
        EXPECT_FALSE(e.help_load_topic(make_handle(handle_file(first), 0xFFFF), b));
        // Context numbers start at 1, which makes 0 invalid as a local part.
        EXPECT_FALSE(e.help_load_topic(make_handle(handle_file(first), 0), b));
        EXPECT_FALSE(e.help_load_topic(make_handle(77, 1), b)) << "no such file";
        EXPECT_FALSE(e.help_context_name(make_handle(77, 1)));
    }
    {
        // Topic index entries that point backwards, past the end or into the header.
        auto db = file_with(RawHelpFile::stored_topic({0})).build();
        // The first index entry belongs to topic 0. Topic 1 keeps its own entry, so it must load
        // whatever is written here.
        uint32_t index = get32(db, kOffSections + 4 * kSecTopicIndex);
        for (uint32_t v : {0u, 69u, 0xFFFFFFFFu, static_cast<uint32_t>(db.size() + 10)}) {
            auto bad = db;
            set32(bad, index, v);
            auto r = exercise_help_file(save(bad));
            EXPECT_EQ(r.failed, 1) << v;
            EXPECT_EQ(r.loaded, 1) << v;
        }
    }
    {
        // More topics and contexts claimed than the sections hold; a last string
        // without its NUL.
        auto db = file_with(RawHelpFile::stored_topic({0})).build();
        set16(db, kOffTopicCount, 500);
        set16(db, kOffContextCount, 900);
        // The context map begins where the context strings end, so the byte before it is the NUL
        // of "good", the last string.
        uint32_t strings_end = get32(db, kOffSections + 4 * kSecContextMap);
        db[strings_end - 1] = 'x';
        auto r = exercise_help_file(save(db));
        EXPECT_FALSE(is_open_error(r.open));
        // Only a lower bound is checked, because the header now claims 500 topics where two exist.
        EXPECT_GE(r.failed, 1);
    }
}

// Both lengths in a line record count their own byte: {2, 'a'} is one letter. In the hotspot case
// the block of 7 ends after 'y', so the 0 that follows is the end of the topic and must not be
// taken for the target's NUL.
TEST(HelpDamaged, BrokenLineRecords) {
    struct Case {
        const char* what;
        std::vector<uint8_t> expanded;
    } cases[] = {
        {"length past the end", {200, 'a', 'b'}},
        {"block length below 2", {2, 'a', 1, 0, 0}},
        {"block length past the end", {2, 'a', 200, 0, 0xFF, 0}},
        {"no block length", {3, 'a', 'b', 0}},
        {"runs without their end", {2, 'a', 6, 0, 1, 5, 2, 9, 0}},
        {"hotspot target without its NUL", {2, 'a', 7, 0, 0xFF, 1, 1, 'x', 'y', 0}},
        {"numeric target cut short", {2, 'a', 6, 0, 0xFF, 1, 1, 0, 0}},
        {"no end of topic", {2, 'a', 3, 0, 0xFF}},
    };
    for (const auto& c : cases) {
        auto r = exercise_help_file(save(file_with(RawHelpFile::stored_topic(c.expanded)).build()));
        EXPECT_EQ(r.failed, 0) << c.what;   // the expansion is fine; walking it stops early
        EXPECT_EQ(r.loaded, 2) << c.what;
    }
}

// 101 help files in one disk file: the first 100 open, the chain then ends, and no
// further help file can be opened.
TEST(HelpDamaged, HundredAndOneAppendedFiles) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 101; ++i) {
        RawHelpFile raw;
        // The topic is a lone end mark, so it has no lines. The names run from t0 to t100, which
        // lets the lookups below tell the last opened file from the one left out.
        raw.add_topic({"t" + std::to_string(i)}, {0});
        auto one = raw.build();
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    std::string path = save(bytes);
    HelpEngine e;
    ContextHandle first = e.help_open(path);
    ASSERT_FALSE(is_open_error(first));
    EXPECT_EQ(e.open_count(), HelpEngine::kMaxFiles);
    EXPECT_NE(e.help_find_context("t99", first), 0u);
    EXPECT_EQ(e.help_find_context("t100", first), 0u);
    int topics = 0;
    // The limit of 200 ends the loop even if the chain should ever lead back to itself.
    for (ContextHandle h = first; h && topics < 200; h = e.help_next_topic(h, +1)) ++topics;
    EXPECT_EQ(topics, 100);
    // The full table decides the result here, before the content of the new file matters.
    EXPECT_EQ(e.help_open(test::write_file(test::temp_dir(), "other.hlp", {'t', 'e', 'x', 't'})), kOpenTooMany);
    // Closing the first file closes all the files appended to it.
    e.help_close(first);
    EXPECT_EQ(e.open_count(), 0);
}

TEST(HelpDamaged, AppendedFileWithBadSectionsEndsTheChain) {
    RawHelpFile a;
    a.add_topic({"a"}, {0});
    RawHelpFile b;
    b.add_topic({"b"}, {0});
    auto second = b.build();
    // Only the second header is patched before the files are joined, so the first stays sound and
    // its topic still loads.
    set32(second, kOffSections + 4 * kSecEnd, 5);
    auto bytes = a.build();
    bytes.insert(bytes.end(), second.begin(), second.end());
    auto r = exercise_help_file(save(bytes));
    EXPECT_FALSE(is_open_error(r.open));
    EXPECT_EQ(r.open_files, 1);
    EXPECT_EQ(r.loaded, 1);
}

// The file shrinks after it was opened: reads fail, and the engine says why.
TEST(HelpDamaged, FileShrinksWhileOpen) {
    auto db = sample_database();
    ASSERT_FALSE(db.empty());
    std::string path = save(db);
    HelpEngine e;
    ContextHandle first = e.help_open(path);
    ASSERT_FALSE(is_open_error(first));
    EXPECT_EQ(e.take_fault(), EngineFault::kNone);
    // The header and four bytes remain, so the handle from the open is still good but the topic's
    // bytes are gone from the disk.
    std::filesystem::resize_file(path, kHeaderSize + 4);
    TopicBuffer b;
    EXPECT_FALSE(e.help_load_topic(first, b));
    EXPECT_EQ(e.take_fault(), EngineFault::kRead);
    EXPECT_EQ(e.take_fault(), EngineFault::kNone) << "taking the fault clears it";
    EXPECT_EQ(e.help_find_context("change", first), 0u);
}

// Random damage to a sound database: whatever the bytes, only failure values.
TEST(HelpDamaged, RandomByteDamage) {
    auto db = sample_database();
    ASSERT_FALSE(db.empty());
    // The fixed seed repeats the same damage on every run, so the round number in a failure
    // message is enough to find the bytes again.
    std::mt19937 rng(20261222);
    std::string dir = test::temp_dir();
    for (int round = 0; round < 1500; ++round) {
        auto bad = db;
        // One to eight bytes change per round. A new byte may equal the old one, so a round can
        // leave the file sound, and a successful open is no failure here.
        int flips = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < flips; ++i) {
            size_t at = rng() % bad.size();
            bad[at] = static_cast<uint8_t>(rng());
        }
        auto r = exercise_help_file(test::write_file(dir, "r.hlp", bad));
        if (is_open_error(r.open)) {
            // kOpenNoMemory is the highest error value, so this catches a result outside the known
            // errors.
            EXPECT_LE(r.open, kOpenNoMemory) << round;
        }
    }
}

}  // namespace
}  // namespace vhelp
