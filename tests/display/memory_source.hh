// A file held in memory for the display tests.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "editor/display/display_source.hh"

namespace virno::testing {

struct MemorySource : DisplaySource {
    DisplayInfo d;
    std::vector<std::string> lines;     // line n is lines[n - 1]
    std::set<int32_t> hidden;           // lines not displayed
    std::vector<uint8_t> flags;
    std::vector<std::pair<int32_t, std::string>> pending;

    explicit MemorySource(std::vector<std::string> text = {}) : lines(std::move(text)) {
        d.fileid = "/home/user/notes.txt";
        d.size = static_cast<int32_t>(lines.size());
        flags.assign(lines.size() + 2, 0);
    }
    const DisplayInfo& info() const override { return d; }
    std::string_view line_text(int32_t n) override {
        return n >= 1 && n <= static_cast<int32_t>(lines.size()) ? std::string_view(lines[n - 1]) : std::string_view();
    }
    uint8_t line_flags(int32_t n) override { return n >= 0 && n < static_cast<int32_t>(flags.size()) ? flags[n] : 0; }
    int line_level(int32_t) override { return 0; }
    bool displayed(int32_t n) override { return !hidden.count(n); }
    std::string_view pending_prefix(int32_t n) override {
        for (auto& [line, text] : pending)
            if (line == n) return text;
        return {};
    }
};

// The screen as text, trailing blanks of each row dropped.
inline std::vector<std::string> grid(const ScreenBuffer& s) {
    std::vector<std::string> rows;
    for (int r = 0; r < s.rows(); ++r) {
        std::string t = s.row_text(r);
        t.erase(t.find_last_not_of(' ') + 1);
        rows.push_back(t);
    }
    return rows;
}

// One letter per cell for the attribute, from a legend of attribute bytes.
inline std::string attr_row(const ScreenBuffer& s, int row, const std::vector<std::pair<uint8_t, char>>& legend) {
    std::string out;
    for (int c = 0; c < s.cols(); ++c) {
        char ch = '?';
        for (auto [a, letter] : legend)
            if (s.at(row, c).attribute == a) ch = letter;
        out += ch;
    }
    return out;
}

}  // namespace virno::testing
