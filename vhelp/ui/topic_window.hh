// The topic window's logic: scrolling, the cursor and its keys, words, hotspots,
// the scroll bar's slider, and what a click asks for. Drawing is in screen.hh.
#pragma once

#include <cstdint>
#include <string>

#include "vhelp/engine/topic_record.hh"
#include "vhelp/ui/layout.hh"

namespace vhelp {

// What a key or click in the topic window asks the viewer to do.
struct WindowRequest {
    enum Kind {
        kNone,      // not a key of the window
        kHandled,   // done (the cursor moved, a hotspot was highlighted)
        kFollow,    // follow a cross reference: text is its target
        kLookup,    // look text (a word) up as a topic
        kSelect,    // a list topic's line was chosen: line
    };
    Kind kind = kNone;
    std::string text;
    int line = 0;
};

// The number of lines the window keeps fixed, and how far its scrolling part can go.
int window_fixed(const TopicRecord& record, const Layout& layout);
int max_top(const TopicRecord& record, const Layout& layout);
bool has_scroll_bar(const TopicRecord& record, const Layout& layout);

// The line shown on a text row (0 = the first text row), or -1 for none.
int line_at_row(const TopicRecord& record, const Layout& layout, int row);
// The row that shows a line, or -1 when it is not in view.
int row_of_line(const TopicRecord& record, const Layout& layout, int line);

// Moves the window by n lines (+-10000: to the bottom or the top). Nothing happens
// when the whole topic fits; a move past either end stops there.
void scroll_topic(TopicRecord& record, const Layout& layout, int n);
// Lines of a page (the scrolling rows less one) and of half a page.
int page_lines(const TopicRecord& record, const Layout& layout);
int half_page_lines(const TopicRecord& record, const Layout& layout);
// Scrolls as little as needed to show a line.
void bring_into_view(TopicRecord& record, const Layout& layout, int line);
// Keeps the window and the cursor inside the topic after a change of size.
void clamp_window(TopicRecord& record, const Layout& layout);

// Separators between words: the blank, most punctuation, the box-drawing bytes and
// a few arrow glyphs.
bool is_word_separator(uint8_t c);
// The word that covers a column, or false.
bool word_at(const TopicLine& line, int column, int& start, int& end);

// The hotspot that covers (line, column), or nullptr.
const TopicHotspot* hotspot_at(const TopicRecord& record, int line, int column);
// The next hotspot after (line, column), or the previous one before it, wrapping at
// the ends of the topic; nullptr when the topic has none.
const TopicHotspot* step_hotspot(const TopicRecord& record, int line, int column, bool forward);
// Highlights a hotspot, puts the cursor on it and brings it into view.
void choose_hotspot(TopicRecord& record, const Layout& layout, const TopicHotspot& spot);

// A key in the topic window (the focus is there).
WindowRequest window_key(TopicRecord& record, const Layout& layout, uint16_t key);
// A click of logical button 1 or 2 on a text row and column (window coordinates).
WindowRequest window_click(TopicRecord& record, const Layout& layout, int row, int column, int button);
// What the hotspot or word under the cursor asks for (F1), or kNone.
WindowRequest under_cursor(const TopicRecord& record, const Layout& layout);

// The slider's cell in the track (cell 0 lies below the up arrow).
int slider_cell(int top, int lines, int rows);

enum class ScrollPart { kNone, kUpArrow, kDownArrow, kTrackAbove, kTrackBelow, kSlider };
// What of the scroll bar lies on a screen row.
ScrollPart scroll_part(const TopicRecord& record, const Layout& layout, int screen_row);
// The top line for the slider dragged to a screen row.
int top_for_slider_row(const TopicRecord& record, const Layout& layout, int screen_row);

}  // namespace vhelp
