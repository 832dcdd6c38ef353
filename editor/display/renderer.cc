// Row drawing, messages, scroll bars, divider and the status line.
#include "editor/display/renderer.hh"

#include <algorithm>
#include <cstdio>

#include "editor/core/settings.hh"
#include "platform/utf8.hh"

namespace virno {
namespace {

// Draws a window one row at a time: a row is composed in the shared buffer stage_ and then handed
// to the screen. refresh_window picks the rows from their redraw and message flags, draw_row fills
// the buffer according to the row's kind, and for file lines draw_text_row chooses the colours
// while through_segments maps text columns to cells. Because stage_ holds a single row, a row must
// be reset, filled and shown before the next one starts. Scroll bars, divider, messages and the
// status line reach the screen without passing through draw_row.
constexpr char hex_digits[] = "0123456789ABCDEF";
constexpr const char* version_text = "5.00P4";
// The platform field of the status line.
constexpr const char* platform_text = "      Linux";

uint8_t attr(const DisplayInfo& d, ColorArea a) { return at(d.colors, a).attribute; }

// Under UTF8 a cut moves to the start of the character it falls in, so that a
// UTF-8 name never shows half a character (the name takes a byte less room).
size_t cut_at(const std::string& s, size_t at, bool forward) {
    if (!editor_settings().charset_utf8) return at;
    const size_t start = platform::char_start(s, at);
    return start == at || !forward ? start : platform::next_char(s, at);
}

std::string shorten_fileid(const std::string& fileid) {
    std::string id = fileid;
    if (id.size() > 34) {
        // Keep the start of the path and the last name; the middle becomes "...".
        size_t slash = id.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            std::string tail = id.substr(slash);
            // The result is at most 34 bytes: with the tail "/notes.txt" (10), up to 21 bytes of
            // the start are kept, then the dots. A last name too long for this is left to the next
            // step.
            if (tail.size() + 3 < 34) id = id.substr(0, cut_at(id, 34 - 3 - tail.size(), false)) + "..." + tail;
        }
    }
    if (id.size() > 49) id = id.substr(cut_at(id, id.size() - 49, true));
    return id;
}

}  // namespace

std::string Renderer::id_line_text(const DisplayInfo& d, int width) {
    char buf[512];
    std::string marker = d.lock_marker ? std::string(1, d.lock_marker) : std::string();
    if (width < 64) {
        size_t slash = d.fileid.rfind('/');
        std::string name = slash == std::string::npos ? d.fileid : d.fileid.substr(slash + 1);
        std::snprintf(buf, sizeof buf, "%s%s L=%-5ld C=%-3d%cS=%ld", marker.c_str(), name.c_str(),
                      static_cast<long>(d.id_line), d.id_column, d.id_marker, static_cast<long>(d.size));
        return buf;
    }
    std::string id = shorten_fileid(d.fileid);
    // The lock marker is taken out of the 32 cells, so Line= stands in the same column with or
    // without it. The width is a minimum: a longer id pushes the fields to the right.
    std::snprintf(buf, sizeof buf, "%s%-*s Line=%-5ld Col=%-3d%cSize=%-4ld ", marker.c_str(),
                  static_cast<int>(32 - marker.size()), id.c_str(), static_cast<long>(d.id_line), d.id_column,
                  d.id_marker, static_cast<long>(d.size));
    std::string s = buf;
    if (!d.pending_prefix.empty()) {
        s += "'" + d.pending_prefix + "' Pending";
    } else {
        s.pop_back();
        std::snprintf(buf, sizeof buf, "Alt=%d,%d;%d%c", d.alt_autosave, d.alt_save, d.undo_levels,
                      d.redo_available ? '*' : ' ');
        s += buf;
    }
    return s;
}

// Builds one character per column. Later marks overwrite earlier ones, so the order of the calls
// is their priority. With the defaults of DisplayInfo the left zone and left margin share column
// 0: '[' covers '<', and the column pointer, set last, covers both.
std::string Renderer::scale_text(const DisplayInfo& d, int first, int count, bool scale, bool tabs) {
    std::string s(static_cast<size_t>(std::max(count, 0)), scale ? '.' : ' ');
    auto mark = [&](int col, char c) {   // col from 0
        if (col >= first && col < first + count) s[col - first] = c;
    };
    if (scale) {
        for (int i = 0; i < count; ++i) {
            int column = first + i + 1;   // counted from 1
            if (column % 10 == 5) s[i] = '+';
        }
        // Tens written so that the last digit is at the multiple of 10.
        int start = std::max(first + 1 - 10, 10);
        start = (start + 9) / 10 * 10;
        // Runs past the right edge so that a number whose last digit lies outside still shows its
        // first digits; mark drops the rest. Column 100 is written "10", with the 1 at column 99
        // and the 0 at column 100.
        for (int column = start; column <= first + count + 10; column += 10) {
            std::string digits = std::to_string(column / 10);
            for (size_t k = 0; k < digits.size(); ++k)
                mark(column - 1 - static_cast<int>(digits.size() - 1 - k), digits[k]);
        }
        mark(d.trunc, 'T');
        mark(d.zone_left, '<');
        mark(d.zone_right, '>');
        mark(d.margin_indent, 20);
        mark(d.margin_left, '[');
        mark(d.margin_right, ']');
    }
    if (tabs)
        for (int t : d.tabs) mark(t, 'T');
    if (scale) mark(d.column_pointer, '|');
    return s;
}

// Shows the text through the window's column ranges. The colors table, if given, is indexed by
// text column rather than by cell, so one table serves text and hex segments alike.
void Renderer::through_segments(const WindowLayout& w, std::string_view text, const std::vector<uint8_t>* colors,
                                uint8_t base) {
    const bool utf8 = editor_settings().charset_utf8;
    for (const VerifySegment& seg : w.segments) {
        if (!seg.hex) {
            std::span<const uint8_t> shades;
            if (colors) shades = *colors;
            stage_.bytes(w.text_start + seg.cell_offset, text, static_cast<size_t>(seg.shown_first), seg.cells, base,
                         utf8, shades);
            continue;
        }
        const int per = 2;
        for (int cell = 0; cell < seg.cells; ++cell) {
            // Two cells show one byte: with shown_first 10, cell 5 falls on column 12 and, being
            // odd, takes the low digit. A byte 0x41 appears as 4 and then 1.
            const int col = seg.shown_first + cell / per;
            const uint8_t a = colors && col < static_cast<int>(colors->size()) ? (*colors)[col] : base;
            const int at = w.text_start + seg.cell_offset + cell;
            // Past the end of the text the cells are blank but keep their colour, so a marked
            // block stays visible there.
            if (col >= static_cast<int>(text.size())) {
                stage_.put(at, ' ', a);
                continue;
            }
            const uint8_t ch = static_cast<uint8_t>(text[col]);
            stage_.put(at, static_cast<uint8_t>(hex_digits[(cell % 2 == 0) ? ch >> 4 : ch & 15]), a);
        }
    }
}

void Renderer::draw_prefix(const WindowLayout& w, const RowDesc& d, DisplaySource& src, const CursorPaint& cursor,
                           bool cursor_here) {
    if (w.prefix == PrefixPlace::none) return;
    const DisplayInfo& info = src.info();
    const uint8_t pa = attr(info, ColorArea::prefix);
    char cells[6] = "=====";
    if (info.number && d.line >= 0) {
        std::snprintf(cells, sizeof cells, info.prefix_nulls ? "%5ld" : "%05ld", static_cast<long>(d.line % 100000));
    } else if (info.prefix_nulls) {
        std::fill_n(cells, 5, ' ');
    }
    uint8_t a = pa;
    // Text being typed is not yet in the source, so it is taken from the cursor and goes before a
    // pending command. The cells are blanked first, or digits of the number would remain behind a
    // shorter entry.
    if (cursor_here && cursor.loaded) {
        std::fill_n(cells, 5, ' ');
        std::copy_n(cursor.buffer.data(), std::min<size_t>(cursor.buffer.size(), 5), cells);
    } else if (d.line >= 0) {
        std::string_view pending = src.pending_prefix(d.line);
        if (!pending.empty()) {
            std::fill_n(cells, 5, ' ');
            std::copy_n(pending.data(), std::min<size_t>(pending.size(), 5), cells);
            a = attr(info, ColorArea::pending);
        }
    }
    stage_.text(w.prefix_start, std::string_view(cells, 5), a);
}

void Renderer::draw_text_row(const WindowLayout& w, const RowDesc& d, bool current, DisplaySource& src,
                             const CursorPaint& cursor, bool being_edited) {
    const DisplayInfo& info = src.info();
    const bool cursor_in_prefix = being_edited && cursor.field == CursorPaint::prefix;
    uint8_t base = attr(info, current ? ColorArea::curline : ColorArea::filearea);
    stage_.reset(w.ncols, base);
    draw_prefix(w, d, src, cursor, cursor_in_prefix);

    if (d.flags & row_flags::shadow) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " %ld line(s) not displayed ", static_cast<long>(d.shadow_count));
        const uint8_t a = attr(info, ColorArea::shadow);
        const int width = w.text_width, len = static_cast<int>(std::string_view(buf).size());
        for (int i = 0; i < width; ++i) stage_.put(w.text_start + i, '-', a);
        stage_.text(w.text_start + std::max((width - len) / 2, 0), std::string_view(buf, std::min(len, width)), a);
        return;
    }
    if (d.flags & row_flags::marker) {
        const uint8_t a = attr(info, current ? ColorArea::ctofeof : ColorArea::tofeof);
        // The colour is painted even when tofeof is off; only the words are left out.
        stage_.paint(w.text_start, w.text_width, a);
        if (!info.tofeof) return;
        const bool top = d.line == range_top_line(info);
        char buf[80];
        if (!info.has_range) std::snprintf(buf, sizeof buf, "%s", top ? "* * * Top of File * * *" : "* * * End of File * * *");
        else
            std::snprintf(buf, sizeof buf, top ? "* * * Top of Range (Line=%ld) * * *" : "* * * End of Range (Line=%ld) * * *",
                          static_cast<long>(top ? info.range_first : info.range_last));
        std::string_view t(buf);
        stage_.text(w.text_start, t.substr(0, static_cast<size_t>(std::max(w.text_width, 0))), a);
        return;
    }

    const bool editing_text = being_edited && cursor.field == CursorPaint::text && cursor.loaded;
    // While a line is edited its text lives in the cursor's buffer; the source would still give
    // the old text.
    std::string_view text = editing_text ? cursor.buffer : src.line_text(d.line);
    const uint8_t flags = src.line_flags(d.line);
    bool high = false;
    switch (info.highlight) {
    case HighlightMode::off: break;
    // An edit not yet stored may have no flag at the source, hence the extra test of
    // cursor.modified.
    case HighlightMode::altered: high = (flags & 0x03) != 0 || (editing_text && cursor.modified); break;
    case HighlightMode::tagged: high = (flags & 0x04) != 0; break;
    case HighlightMode::select: {
        int level = src.line_level(d.line);
        high = level >= info.highlight_low && level <= info.highlight_high;
        break;
    }
    }
    if (high) base = attr(info, current ? ColorArea::chighlight : ColorArea::highlight);

    const BlockInfo& b = info.block;
    const bool block_here = b.type != BlockInfo::none && b.in_this_file && d.line >= b.first_line && d.line <= b.last_line;
    const bool found_here = info.thighlight && d.line == info.found_line && !info.found_spans.empty();
    if (!block_here && !found_here) {
        stage_.paint(w.text_start, w.text_width, base);
        through_segments(w, text, nullptr, base);
        return;
    }
    const int columns = std::max(w.widest_column + 1, 0);
    // The table is kept between rows, so it is refilled in full; otherwise colours of an earlier
    // row would show.
    column_colors_.assign(static_cast<size_t>(columns), base);
    if (block_here) {
        const uint8_t ba = attr(info, current ? ColorArea::cblock : ColorArea::block);
        int from = 0, to = columns - 1;
        if (b.type == BlockInfo::box) {
            from = b.first_col;
            to = b.last_col;
        } else if (b.type == BlockInfo::stream) {
            if (d.line == b.first_line) from = b.first_col;
            if (d.line == b.last_line) to = b.last_col;
        }
        for (int c = std::max(from, 0); c <= std::min(to, columns - 1); ++c) column_colors_[c] = ba;
    }
    // Applied after the block, so a found string stays visible inside it.
    if (found_here) {
        const uint8_t fa = attr(info, current ? ColorArea::cthighlight : ColorArea::thighlight);
        for (auto [from, to] : info.found_spans)
            for (int c = std::max(from, 0); c <= std::min(to, columns - 1); ++c) column_colors_[c] = fa;
    }
    stage_.paint(w.text_start, w.text_width, base);
    through_segments(w, text, &column_colors_, base);
}

void Renderer::draw_row(const WindowLayout& w, int row, DisplaySource& src, const CursorPaint& cursor) {
    const DisplayInfo& info = src.info();
    const RowDesc& d = w.rows[row];
    const bool cursor_row = cursor.in_window && cursor.row == row;
    switch (d.kind) {
    case RowKind::id_line:
        stage_.reset(w.ncols, attr(info, ColorArea::idline));
        stage_.text(0, id_line_text(info, w.ncols), attr(info, ColorArea::idline), editor_settings().charset_utf8);
        break;
    case RowKind::scale:
    case RowKind::tab_line: {
        const bool scale = d.kind == RowKind::scale;
        const uint8_t a = attr(info, scale ? ColorArea::scale : ColorArea::tabline);
        stage_.reset(w.ncols, a);
        // Built from column 0 whatever the segments show, so that a column number indexes s
        // directly.
        std::string s = scale_text(info, 0, w.widest_column + 1, scale, !scale || (d.flags & row_flags::scale_tabs));
        // Hex segments show the mark in the first cell of the pair.
        for (const VerifySegment& seg : w.segments) {
            const int per = seg.hex ? 2 : 1;
            for (int cell = 0; cell < seg.cells; cell += per) {
                const int col = seg.shown_first + cell / per;
                if (col < static_cast<int>(s.size()))
                    stage_.put(w.text_start + seg.cell_offset + cell, static_cast<uint8_t>(s[col]), a);
            }
        }
        break;
    }
    case RowKind::reserved: {
        int index = -1;
        for (size_t i = 0; i < w.reserved_rows.size(); ++i)
            if (w.reserved_rows[i] == row) index = static_cast<int>(i);   // the last one placed here wins
        // The reserved lines follow the order of reserved_rows, so one index serves both. A row
        // without an entry is drawn empty in the id line's colour.
        const ReservedLine* r = index >= 0 && index < static_cast<int>(info.reserved.size()) ? &info.reserved[index] : nullptr;
        const uint8_t a = r ? r->attribute : attr(info, ColorArea::idline);
        stage_.reset(w.ncols, a);
        if (r) stage_.text(0, r->text, a, editor_settings().charset_utf8);
        break;
    }
    case RowKind::message:
        stage_.reset(w.ncols, attr(info, ColorArea::msgline));
        break;
    case RowKind::command: {
        const uint8_t ca = attr(info, ColorArea::cmdline);
        stage_.reset(w.ncols, ca);
        if (w.cmd_start == 6) stage_.text(0, "====> ", attr(info, ColorArea::arrow));
        // The Input Mode notice goes before characters being typed, and those before the stored
        // text. The notice ignores command_offset, which belongs to the command text.
        std::string_view text = info.input_mode ? std::string_view("* * * Input Mode * * *")
                                : cursor_row && cursor.loaded && cursor.field == CursorPaint::command
                                    ? cursor.buffer
                                    : std::string_view(info.command_text);
        const size_t off = info.input_mode ? 0 : static_cast<size_t>(std::max(info.command_offset, 0));
        if (off < text.size())
            stage_.bytes(w.cmd_start, text, off, std::min(w.cmd_width, static_cast<int>(text.size() - off)), ca,
                         editor_settings().charset_utf8);
        break;
    }
    case RowKind::file_area:
        if (d.flags & row_flags::blank || d.line < 0) {
            stage_.reset(w.ncols, attr(info, ColorArea::filearea));
        } else {
            draw_text_row(w, d, row == w.current_row, src, cursor, cursor_row);
        }
        break;
    }
    screen_.show(w.top + row, w.left, stage_.cells());
}

void Renderer::show_messages(WindowLayout& w, const DisplaySource& src, MessageQueue& messages) {
    const DisplayInfo& info = src.info();
    const uint8_t a = attr(info, ColorArea::msgline);
    int row = w.message_first, shown = 0;
    // The command row is stepped over, and a row given to a message is flagged so that
    // refresh_window does not draw over it. Messages that find no row are dropped with the rest
    // when the queue is cleared.
    for (const std::string& m : messages) {
        while (row >= 0 && row < w.nrows && row == w.command_row) ++row;
        if (row < 0 || row >= w.nrows || shown >= w.message_rows) break;
        stage_.reset(w.ncols, a);
        stage_.text(0, m, a, editor_settings().charset_utf8);
        screen_.show(w.top + row, w.left, stage_.cells());
        w.rows[row].flags |= row_flags::message;
        ++row;
        ++shown;
    }
    messages.clear();
}

void Renderer::draw_divider(const WindowLayout& w, uint8_t attribute) {
    const ScreenCell cells[2] = {{179, attribute}, {179, attribute}};
    for (int r = w.top; r <= w.bottom; ++r) screen_.show(r, w.left + w.ncols, cells);
}

void Renderer::draw_scroll_bars(const WindowLayout& w, const DisplaySource& src, ScrollBars bars, int longest_line) {
    const DisplayInfo& info = src.info();
    const uint8_t ba = attr(info, ColorArea::scrollbar), sa = attr(info, ColorArea::slider);
    const int height = w.bottom - w.top + 1;
    const bool both = bars.vertical && bars.horizontal;
    if (bars.vertical) {
        const int col = w.left + w.ncols;
        const int h = height - (both ? 3 : 2);
        const int32_t tl = range_top_line(info), el = range_end_line(info);
        int slider = 1;
        if (info.current_line != tl && h != 1 && el > tl)
            slider = static_cast<int>((static_cast<int64_t>(info.current_line - tl) * (h - 2)) / (el - tl)) + 2;
        // With both bars the lowest row is left as a blank corner, and the lower arrow moves up by
        // one.
        const int bar_rows = both ? height - 1 : height;
        for (int r = 0; r < height; ++r) {
            ScreenCell c{176, ba};
            if (r == 0) c.character = 24;
            else if (r == bar_rows - 1) c.character = 25;
            else if (r >= bar_rows) c = {' ', ba};
            else if (r == slider) c = {178, sa};
            screen_.show(w.top + r, col, std::span<const ScreenCell>(&c, 1));
        }
    }
    if (bars.horizontal) {
        const int row = w.top + w.nrows;
        // At least 1, as it is the divisor below. With 80 columns, a longest line of 101 and the
        // view starting at column 50, the slider is at 76 * 50 / 100 + 2 = 40; at column 100 it
        // reaches 78, beside the right arrow.
        const int L = std::max(longest_line - 1, 1);
        const int p = std::clamp(w.segments.empty() ? 0 : w.segments[0].shown_first, 0, L);
        const int slider = p == 0 ? 1 : ((w.ncols - 4) * p) / L + 2;
        stage_.reset(w.ncols, ba);
        for (int c = 0; c < w.ncols; ++c) stage_.put(c, 176, ba);
        stage_.put(0, 27, ba);
        stage_.put(w.ncols - 1, 26, ba);
        stage_.put(slider, 178, sa);
        screen_.show(row, w.left, stage_.cells());
    }
}

void Renderer::refresh_window(WindowLayout& w, DisplaySource& src, const CursorPaint& cursor,
                              MessageQueue& messages, ScrollBars bars) {
    if (w.full_redraw) {
        // The vertical bar and the divider start in the same column; the divider is drawn only
        // when the window has neither bar.
        if (bars.vertical || bars.horizontal) draw_scroll_bars(w, src, bars, src.info().longest_line);
        else if (w.left_of_pair) draw_divider(w, attr(src.info(), ColorArea::divider));
    }
    const bool cursor_off_command = cursor.in_window && cursor.row != w.command_row;
    // Earlier messages are taken down on a full redraw, when the cursor is off the command line,
    // or to make room for new ones. This must come before show_messages, or the flags it sets
    // would be cleared at once.
    if (w.full_redraw || cursor_off_command || !messages.empty()) {
        for (RowDesc& d : w.rows)
            if (d.flags & row_flags::message) d.flags = static_cast<uint8_t>((d.flags & ~row_flags::message) | row_flags::redraw);
    }
    if (!messages.empty()) show_messages(w, src, messages);
    const int edited = cursor.in_window && cursor.loaded ? cursor.row : -1;
    const int32_t edited_line = edited >= 0 && edited < w.nrows ? w.rows[edited].line : -1;
    for (int r = 0; r < w.nrows; ++r) {
        RowDesc& d = w.rows[r];
        // A message row keeps its redraw flag until the message goes, so the change underneath is
        // still drawn then.
        if (d.flags & row_flags::message) continue;
        const bool same_line = edited_line >= 0 && d.line == edited_line && d.kind == RowKind::file_area;
        // The edited row is drawn at each refresh, flagged or not, because typing held in the
        // cursor's buffer need not set a row flag.
        if (w.full_redraw || (d.flags & row_flags::redraw) || r == edited || same_line) {
            draw_row(w, r, src, cursor);
            d.flags &= static_cast<uint8_t>(~row_flags::redraw);
        }
    }
    w.full_redraw = false;
}

void Renderer::draw_status(int row, const StatusInfo& s, bool changed_only) {
    char clock[16] = "";
    if (s.clock) {
        if (s.clock_24h) std::snprintf(clock, sizeof clock, "%02d:%02d", s.hour % 24, s.minute % 60);
        else {
            // Hours 0 and 12 both print as 12, so 0:05 becomes 12:05am and 13:05 becomes 1:05pm.
            int h = s.hour % 12;
            std::snprintf(clock, sizeof clock, "%d:%02d%cm", h == 0 ? 12 : h, s.minute % 60, s.hour % 24 < 12 ? 'a' : 'p');
        }
    }
    std::string shift;
    if (s.shiftstate) {
        shift = {s.caps ? 'c' : ' ', s.num ? 'n' : ' ', s.scroll ? 's' : ' ', s.insert ? 'i' : ' '};
    }
    // With changed_only the line is redrawn just for a new clock or shift text; a change of the
    // file count, character or block alone waits for a call without it.
    if (changed_only && clock == last_clock_ && shift == last_shift_) return;
    last_clock_ = clock;
    last_shift_ = shift;
    char ch[24] = "";
    if (s.hexdisplay) {
        const uint8_t c = s.has_char ? s.character : ' ';
        // A zero byte would end the string early when it is copied into buf, so it is printed as a
        // blank; its code still shows as 00/000.
        std::snprintf(ch, sizeof ch, "'%c'=%02X/%03d", c == 0 ? ' ' : static_cast<char>(c), c, c);
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "VIRNO %s Files=%-2d %-30s %-7s %-10s %s", version_text, s.files, platform_text, clock,
                  ch, shift.c_str());
    stage_.reset(screen_.cols(), s.attribute);
    stage_.text(0, buf, s.attribute);
    if (s.block) stage_.put(screen_.cols() - 1, static_cast<uint8_t>(s.block), s.attribute);
    screen_.show(row, 0, stage_.cells());
}

}  // namespace virno
