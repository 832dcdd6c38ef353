// Macro text as the interpreter holds it while it runs: lines stripped of their
// leading blanks, which the scanner reads afresh each time a clause runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

inline constexpr int kMacroLineMax = 250;     // characters after the leading blanks
inline constexpr int kMacroLinesMax = 1000;   // lines the scanner may reach

struct LineLexemes;   // the scanner's cache of where tokens start (scanner.hh)

struct MacroLine {
    uint8_t leading_blanks = 0;   // blanks, tabs and form feeds removed from the front
    std::string text;             // at most 250 characters, no NUL
    // Built by the scanner the first time the line runs; dropped when a skip
    // record changes the text.
    mutable std::shared_ptr<const LineLexemes> lexemes;
};

struct LabelEntry {
    std::string name;   // lower case
    int line_number;
};

// Skip-record bytes: the first byte of the 4-byte record written over a keyword.
inline constexpr char kSkipThen = 1;
inline constexpr char kSkipElse = 2;

struct MacroText {
    std::vector<MacroLine> lines;
    bool single_line = false;     // a one-line text (key definition, INTERPRET string)
    // Lexemes of lines since changed by skip records, kept while the text lives
    // for scanners that still stand on those lines.
    std::vector<std::shared_ptr<const LineLexemes>> retired_lexemes;
    // The labels as the last scan found them, while `labels_known`: made
    // again after the lines change (a load, a skip record).
    std::vector<LabelEntry> labels;
    bool labels_known = false;

    // Splits text at line feeds (a CR before a LF is dropped) and stores each line.
    // Returns 0, or 69 for a line over 250 characters, 86 for a NUL; `bad_line`
    // then holds the 1-based number of the refused line.
    int load(std::string_view source, int* bad_line = nullptr);

    // One line, not in a chain: INTERPRET strings and one-line definitions.
    int load_single(std::string_view line);

    // The text with its leading blanks put back and every skip record written
    // as the keyword it covers: the form MACROS and DEFINE show.
    std::string line_as_written(size_t index) const;
};

// Stores one line; 0 or an error number.
int make_macro_line(std::string_view raw, MacroLine& out);

}  // namespace virno
