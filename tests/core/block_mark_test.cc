// The marked block follows its lines: insertions and deletions anywhere in its
// file move or shrink it, a stream block's ends take the new lines' columns,
// and a block whose lines are all deleted, or whose file goes, is gone.
#include "editor/core/block_mark.hh"

#include "tests/core/store_fixture.hh"

namespace virno {
namespace {

class BlockMarkTest : public test::RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        fill({"1", "2", "3", "4", "5", "6"});
    }
    void mark(BlockType type, LineNumber first, LineNumber last, int first_col = 0, int last_col = 0) {
        BlockMark& b = block_mark();
        b = BlockMark{};
        b.type = type;
        b.file = &current_file();
        b.first = first;
        b.last = last;
        b.first_col = first_col;
        b.last_col = last_col;
    }
    void delete_at(LineNumber n) {
        goto_line(n);
        ASSERT_EQ(delete_line(), 0);
    }
    void insert_after(LineNumber n) {
        goto_line(n);
        ASSERT_EQ(insert_line("new", 0, 0), 0);
    }
};

TEST_F(BlockMarkTest, InsertionsAndDeletionsAroundTheBlock) {
    struct Case {
        const char* what;
        bool insert;
        LineNumber at;           // insert after / delete line
        LineNumber first, last;  // the block afterwards
    };
    const Case cases[] = {
        {"insert above", true, 1, 4, 5},     // a new line 2 moves the block down
        {"insert before its first", true, 2, 4, 5},
        {"insert inside", true, 3, 3, 5},
        {"insert after its last", true, 4, 3, 4},
        {"delete above", false, 1, 2, 3},
        {"delete its first", false, 3, 3, 3},
        {"delete its last", false, 4, 3, 3},
        {"delete below", false, 5, 3, 4},
    };
    for (const Case& c : cases) {
        mark(BlockType::Line, 3, 4);
        if (c.insert) insert_after(c.at);
        else delete_at(c.at);
        ASSERT_TRUE(block_exists()) << c.what;
        EXPECT_EQ(block_mark().first, c.first) << c.what;
        EXPECT_EQ(block_mark().last, c.last) << c.what;
        // Back to six lines for the next case.
        if (c.insert) delete_at(c.at + 1);
        else insert_after(c.at - 1);
    }
}

TEST_F(BlockMarkTest, AStreamBlocksEndsTakeTheNewLinesColumns) {
    current_view().settings.trunc = 40;
    mark(BlockType::Stream, 2, 4, 5, 7);
    delete_at(2);
    EXPECT_EQ(block_mark().first, 2);
    EXPECT_EQ(block_mark().first_col, 0);
    delete_at(3);
    EXPECT_EQ(block_mark().last, 2);
    EXPECT_EQ(block_mark().last_col, 39);
    EXPECT_EQ(block_span(current_file(), 2, 39).start, 0);
    EXPECT_TRUE(block_span(current_file(), 1, 39).empty());
}

TEST_F(BlockMarkTest, ABlockWhoseLinesAreDeletedIsGone) {
    mark(BlockType::Box, 2, 3, 1, 2);
    delete_at(2);
    delete_at(2);
    EXPECT_FALSE(block_exists());
    // A one-line stream that loses its line too.
    mark(BlockType::Stream, 2, 2, 3, 4);
    delete_at(2);
    EXPECT_FALSE(block_exists());
}

TEST_F(BlockMarkTest, TheBlockGoesWithItsFile) {
    mark(BlockType::Line, 1, 2);
    FileRecord* first = &current_file();
    ASSERT_EQ(add_file_to_ring("/tmp/other.txt", false), 0);
    current_file().load_state = LoadState::Loaded;
    ASSERT_EQ(insert_line("x", 0, 0), 0);
    EXPECT_EQ(block_mark().first, 1);    // lines of another file leave it alone
    EXPECT_EQ(block_mark().file, first);
    while (&current_file() != first) ring_next();
    remove_current_file();
    EXPECT_FALSE(block_exists());
}

TEST_F(BlockMarkTest, ASplitLineTakesTheEndsOnItsMovedPart) {
    // Line 3 split at column 4, the moved part's first blank dropped and two
    // blanks put before it (SPLIT ALIGNED), the new line inserted as line 4.
    mark(BlockType::Stream, 3, 5, 6, 1);
    BlockMark& b = block_mark();
    b.anchor_set = true;
    b.anchor_line = 3;
    b.anchor_first_col = 5;
    b.anchor_last_col = 7;
    insert_after(3);
    block_line_split(current_file(), 3, 4, 1, 2);
    EXPECT_EQ(b.first, 4);
    EXPECT_EQ(b.first_col, 3);   // 2 + (6 - 4 - 1)
    EXPECT_EQ(b.last, 6);        // below the split: moved by the insertion only
    EXPECT_EQ(b.last_col, 1);
    EXPECT_EQ(b.anchor_line, 4);
    EXPECT_EQ(b.anchor_first_col, 2);
    EXPECT_EQ(b.anchor_last_col, 4);

    // Ends left of the cut stay; a line block keeps its lines.
    mark(BlockType::Stream, 2, 2, 0, 3);
    insert_after(2);
    block_line_split(current_file(), 2, 4, 0, 0);
    EXPECT_EQ(block_mark().first, 2);
    EXPECT_EQ(block_mark().last, 2);
    mark(BlockType::Line, 2, 2);
    insert_after(2);
    block_line_split(current_file(), 2, 0, 0, 0);
    EXPECT_EQ(block_mark().last, 2);
}

}  // namespace
}  // namespace virno
