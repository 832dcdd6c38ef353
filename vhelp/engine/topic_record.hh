// A topic as the viewer keeps it once read: its lines with their attribute numbers,
// its cross references, what its control lines set, and where its window stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vhelp/engine/context_handle.hh"
#include "vhelp/engine/topic_controls.hh"

namespace vhelp {

class HelpEngine;

// One shown line: its characters (tabs expanded) and, per character, the number of
// its attribute run (0 text, 1 highlight, 2 delimiters, 4 underline).
struct TopicLine {
    std::string text;
    std::vector<uint8_t> runs;
};

// A cross reference: line and columns counted from 0, both ends inclusive; the
// target as help_find_context takes it.
struct TopicHotspot {
    int line = 0;
    int start = 0;
    int end = 0;
    std::string target;
};

// A string shown in the highlight colour (a search result, a chosen hotspot or word).
struct Highlight {
    int line = -1;
    int column = 0;
    int length = 0;
    bool shown = false;
};

// Handles of the screens that are not topics of a help file (high word 0).
inline constexpr ContextHandle kHistoryScreen = 1;

struct TopicRecord {
    ContextHandle handle = 0;   // the topic handle (help_unique), or a special screen's
    std::string name;           // the topic's context string (after the "!")
    std::string lookup;         // the text it was found by, for a continued search
    TopicControls controls;
    std::vector<TopicLine> lines;
    std::vector<TopicHotspot> hotspots;   // in line, then column order
    size_t longest = 0;
    int file = 0;               // its entry in the viewer's list of database files

    // Where the window stands: the first scrolling line below the fixed ones is line
    // (fixed + top); the cursor row and column within the window (-1: not placed yet).
    int top = 0;
    int cursor_row = -1;
    int cursor_col = 0;
    Highlight highlight;
    int selected = -1;          // list topics: the selected line

    bool special() const { return handle_file(handle) == 0; }
    // The fixed lines the window keeps when it has rows text rows.
    int fixed_lines(int rows) const;
    // The title line: the N control line's text, else the name.
    const std::string& title() const { return controls.title.empty() ? name : controls.title; }
};

enum class ReadStatus {
    kOk,
    kRetrieve,   // the size, the read or the expansion failed
    kMemory,     // an allocation failed
};

// Reads topic h and fills record's lines, hotspots and controls (its window fields
// are left alone). compressed and expanded are kept between calls as the reserve
// buffers, so an ordinary topic needs no allocation of its own.
ReadStatus read_topic_record(HelpEngine& engine, ContextHandle h, TopicRecord& record,
                             std::vector<uint8_t>& compressed, std::vector<uint8_t>& expanded);

// The first position at or after (line, column) where needle (already lower case)
// occurs in the record's lines, compared without ASCII case, or none.
bool find_in_line(const TopicLine& line, std::string_view lower_needle, int from_column, int& found);
// The last occurrence that starts before column before.
bool find_last_in_line(const TopicLine& line, std::string_view lower_needle, int before, int& found);

}  // namespace vhelp
