// Reading a topic into a TopicRecord.
#include "vhelp/engine/topic_record.hh"

#include <algorithm>
#include <new>

#include "vhelp/engine/help_engine.hh"
#include "vhelp/engine/help_format.hh"

namespace vhelp {

// Caps the control line's count by the lines the topic really has, then by rows - 1 so that one
// row is left to scroll. With controls.fixed 5, 20 lines and 4 rows the result is 3; with 0 rows
// the outer max turns -1 into 0.
int TopicRecord::fixed_lines(int rows) const {
    int fixed = std::min(controls.fixed, static_cast<int>(lines.size()));
    return std::max(0, std::min(fixed, rows - 1));
}

// A retrieval failure returns before the record is touched, but an allocation failure further down
// can leave it partly filled, so its contents count only on kOk.
ReadStatus read_topic_record(HelpEngine& engine, ContextHandle h, TopicRecord& record,
                             std::vector<uint8_t>& compressed, std::vector<uint8_t>& expanded) {
    TopicBuffer buffer;
    // Lends the caller's reserve to the buffer, so the expansion can reuse its capacity. Each way
    // out has to call give_back, which clears the text but hands the storage back.
    buffer.text.swap(expanded);
    auto give_back = [&] {
        buffer.text.clear();
        expanded.swap(buffer.text);
    };
    try {
        if (engine.help_topic_size(h) == 0 || engine.help_read_topic(h, compressed) == 0 ||
            engine.help_decompress(compressed, buffer, h)) {
            give_back();
            // The fault kept by the engine tells a lack of memory apart from a topic that could
            // not be fetched or expanded.
            return engine.take_fault() == EngineFault::kMemory ? ReadStatus::kMemory : ReadStatus::kRetrieve;
        }
        record.controls = help_topic_controls(buffer);
        record.lines.clear();
        record.hotspots.clear();
        record.longest = 0;
        buffer.hide = buffer.control;   // from here on only the shown lines count
        const int count = help_line_count(buffer);
        std::vector<uint8_t> cells;
        std::vector<uint8_t> numbers(256);
        // An identity table: each attribute number maps to itself, so the cells carry run numbers
        // for TopicLine::runs and not screen colours.
        for (int i = 0; i < 256; ++i) numbers[i] = static_cast<uint8_t>(i);
        record.lines.reserve(static_cast<size_t>(count));
        for (int n = 1; n <= count; ++n) {
            auto off = help_line(n, buffer);
            std::string_view raw = off ? help_line_text(buffer, *off) : std::string_view();
            // Tabs of the text kinds widen a line to at most eight cells a byte.
            const size_t room = raw.size() * 8 + 8;
            // Two bytes a cell, character then attribute. A raw line of 10 bytes gets 88 cells, so
            // 176 bytes; the extra 8 cells keep the buffer non-empty for an empty line.
            cells.resize(room * 2);
            int bytes = help_line_cells(n, static_cast<int>(room), cells, buffer, numbers);
            TopicLine line;
            for (int i = 0; i + 1 < bytes; i += 2) {
                line.text.push_back(static_cast<char>(cells[i]));
                line.runs.push_back(cells[i + 1]);
            }
            record.longest = std::max(record.longest, line.text.size());
            record.lines.push_back(std::move(line));
        }
        Hotspot spot;
        spot.line = 1;
        spot.start = 0;
        // The engine counts lines and columns from 1, the record from 0. The next search starts
        // one past the end of the last hit; without that step the same hotspot would be found
        // again.
        while (help_next_hotspot(0, buffer, spot)) {
            record.hotspots.push_back({spot.line - 1, spot.start - 1, spot.end - 1, spot.target});
            spot.start = spot.end + 1;
        }
        std::erase_if(record.hotspots, [&](const TopicHotspot& s) {
            return s.line < 0 || s.line >= count || s.end < s.start || s.start < 0;
        });
        give_back();
        return ReadStatus::kOk;
    } catch (const std::bad_alloc&) {
        give_back();
        return ReadStatus::kMemory;
    }
}

namespace {

// Only the text is folded, so a needle with capitals would never match them.
bool matches_at(std::string_view text, std::string_view needle, size_t at) {
    if (at + needle.size() > text.size()) return false;
    for (size_t i = 0; i < needle.size(); ++i)
        if (fold_case(static_cast<uint8_t>(text[at + i])) != static_cast<uint8_t>(needle[i])) return false;
    return true;
}

}  // namespace

// A negative from counts as 0. found is written only on a match, so the caller's value survives a
// miss.
bool find_in_line(const TopicLine& line, std::string_view needle, int from, int& found) {
    if (needle.empty()) return false;
    for (size_t at = static_cast<size_t>(std::max(from, 0)); at + needle.size() <= line.text.size(); ++at) {
        if (matches_at(line.text, needle, at)) {
            found = static_cast<int>(at);
            return true;
        }
    }
    return false;
}

bool find_last_in_line(const TopicLine& line, std::string_view needle, int before, int& found) {
    if (needle.empty() || needle.size() > line.text.size()) return false;
    // The size check above keeps this unsigned subtraction from wrapping. Only the start must lie
    // before the column; the match itself may run past it. For "abc" in "abcabc" with before 3, at
    // begins at min(2, 3) = 2 and the match is found at 0.
    int at = std::min(before - 1, static_cast<int>(line.text.size() - needle.size()));
    for (; at >= 0; --at) {
        if (matches_at(line.text, needle, static_cast<size_t>(at))) {
            found = at;
            return true;
        }
    }
    return false;
}

}  // namespace vhelp
