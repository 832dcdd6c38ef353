// Shared set-up for the line store tests: an empty ring with one fresh file, and
// a scratch directory removed afterwards.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/core/line_ops.hh"
#include "editor/core/recover_stack.hh"
#include "editor/core/ring.hh"
#include "tests/support/editor_test.hh"

namespace virno::test {

// The text of every real line of the current file.
inline std::vector<std::string> all_lines() {
    std::vector<std::string> out;
    FileRecord& f = current_file();
    // Starts after the top pseudo-line and stops at the end one, so an empty file gives an empty
    // vector.
    for (LineNode* n = f.tof->next(); n != f.eof; n = n->next()) out.push_back(n->text());
    return out;
}

// The text is copied out because the view points into a buffer that ends with this call.
inline std::string current_text() {
    LineBuffer b = make_line_buffer();
    fetch_line(b);
    return std::string(b.view());
}

class RingTest : public EditorTest {
protected:
    void SetUp() override {
        ASSERT_EQ(add_file_to_ring("/tmp/test.txt", false), 0);
        current_file().load_state = LoadState::Loaded;
    }
    void TearDown() override { clear_ring(); }

    // Appends lines after the current one.
    void fill(std::initializer_list<std::string_view> lines) {
        for (std::string_view l : lines) ASSERT_EQ(insert_line(l, 0, 0), 0);
    }
};

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "virno-store-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights come back first, since a directory made read-only could not be emptied. The
        // error_code overloads keep a failure from throwing out of the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string path(std::string_view name) const { return path_ + "/" + std::string(name); }
    const std::string& dir() const { return path_; }

private:
    std::string path_;
};

inline void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A missing or empty file yields an empty string.
    s << in.rdbuf();
    return s.str();
}

}  // namespace virno::test
