// Formatting a listing line and reading its fields back.
#include "editor/commands/dir_layout.hh"

#include <langinfo.h>
#include <locale.h>

#include <cctype>

#include "editor/core/file_record.hh"
#include "editor/core/fileid.hh"
#include "editor/core/program_values.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

// The value in exactly `width` columns: padded with blanks, or cut with "*"
// in its last column.
void append_field(std::string& out, std::string_view value, int width) {
    if (width <= 0) return;
    const size_t w = static_cast<size_t>(width);
    if (value.size() > w) {
        out.append(value.substr(0, w - 1));
        out += '*';
    } else {
        out.append(value);
        out.append(w - value.size(), ' ');
    }
}

// A number right-aligned in `width` columns, padded with `pad` (printf's
// "%*u" and "%0*u", without printf's cost on a listing of many lines).
void append_number(std::string& out, uint64_t value, int width, char pad = ' ') {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < width; ++i) out += pad;
    while (n > 0) out += digits[--n];
}

// The size in ten columns. Sizes of ten digits or more are shown in larger
// units so that the columns after them stay where the layout puts them.
void append_size(std::string& out, uint64_t size) {
    if (size <= 9999999999ULL) {
        append_number(out, size, 10);
        return;
    }
    const char* units = "KMGTPE";
    int unit = 0;
    uint64_t value = (size + 1023) / 1024;
    while (value > 999999999ULL && units[unit + 1]) {
        value = (value + 1023) / 1024;
        ++unit;
    }
    append_number(out, value, 9);
    out += units[unit];
}

// The date as the formats "%2u-%02u-%02u" (month-day-year), "%2u.%02u.%02u"
// (day-month-year) and "%2u-%02u-%02u" (year-month-day) give it, with "%04u"
// (year last) or "%4u" (year first) for four year digits.
void append_date(std::string& out, const tm& t, const DirLayout& layout) {
    const unsigned year = static_cast<unsigned>(t.tm_year + 1900);
    const unsigned month = static_cast<unsigned>(t.tm_mon + 1);
    const unsigned day = static_cast<unsigned>(t.tm_mday);
    const bool four = layout.year_digits == 4;
    const unsigned y = four ? year : year % 100;
    switch (layout.order) {
    case DateOrder::MonthDayYear:
        append_number(out, month, 2);
        out += '-';
        append_number(out, day, 2, '0');
        out += '-';
        append_number(out, y, four ? 4 : 2, '0');
        break;
    case DateOrder::DayMonthYear:
        append_number(out, day, 2);
        out += '.';
        append_number(out, month, 2, '0');
        out += '.';
        append_number(out, y, four ? 4 : 2, '0');
        break;
    case DateOrder::YearMonthDay:
        append_number(out, y, four ? 4 : 2);
        out += '-';
        append_number(out, month, 2, '0');
        out += '-';
        append_number(out, day, 2, '0');
        break;
    }
}

// Local time, kept for the minute last asked for: the entries of one folder
// often share their times, and only hours and minutes are shown.
const tm& local_minute(time_t when) {
    static time_t cached = -1;
    static tm value{};
    const time_t minute = when - ((when % 60) + 60) % 60;
    if (minute != cached) {
        localtime_r(&minute, &value);
        cached = minute;
    }
    return value;
}

std::string_view field_at(std::string_view line, int column, int width) {
    const size_t start = static_cast<size_t>(column - 1);
    if (start >= line.size()) return {};
    return line.substr(start, width < 0 ? std::string_view::npos : static_cast<size_t>(width));
}

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

DirFileid from_word(std::string_view line) {
    size_t start = line.find_first_not_of(' ');
    DirFileid out;
    if (start == std::string_view::npos) return out;
    std::string_view word = line.substr(start);
    word = word.substr(0, std::min(word.find(' '), size_t{260}));
    FileidParts parts = split_fileid(word);
    out.fileid = std::string(word);
    out.path = parts.path;
    out.name = parts.name;
    out.ext = parts.ext;
    return out;
}

}  // namespace

DateOrder date_order_of(std::string_view format) {
    if (format == "%D") return DateOrder::MonthDayYear;
    if (format == "%F") return DateOrder::YearMonthDay;
    size_t d = std::string_view::npos, m = d, y = d;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        char c = format[i + 1];
        if (c == 'E' || c == 'O') c = i + 2 < format.size() ? format[i + 2] : c;
        if ((c == 'd' || c == 'e') && d == std::string_view::npos) d = i;
        if ((c == 'm' || c == 'b' || c == 'B') && m == std::string_view::npos) m = i;
        if ((c == 'y' || c == 'Y') && y == std::string_view::npos) y = i;
        if (c == 'F') return DateOrder::YearMonthDay;
        if (c == 'D') return DateOrder::MonthDayYear;
    }
    if (y < m && y < d) return DateOrder::YearMonthDay;
    if (d < m) return DateOrder::DayMonthYear;
    return DateOrder::MonthDayYear;
}

DirLayout current_dir_layout() {
    static const DateOrder order = [] {
        // The locale of the environment, read without changing the program's own.
        locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        if (!loc) return DateOrder::MonthDayYear;
        DateOrder o = date_order_of(nl_langinfo_l(D_FMT, loc));
        freelocale(loc);
        return o;
    }();
    const EditorSettings& s = editor_settings();
    DirLayout layout;
    layout.name_width = s.dirformat[0];
    layout.ext_width = s.dirformat[1];
    layout.year_digits = s.dirformat[2];
    layout.max_line = max_line_length();
    layout.order = order;
    return layout;
}

std::string format_dir_line(const DirEntry& entry, const DirLayout& layout) {
    std::string_view name = entry.name, ext;
    // The extension follows the last dot; a leading dot belongs to the name (a
    // hidden file), and so does a final one, so that the name reads back whole.
    const size_t dot = name.rfind('.');
    const bool has_ext = dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
    if (has_ext) {
        ext = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    std::string out;
    out.reserve(static_cast<size_t>(layout.path_column()) + entry.path.size());
    out += kListingDrive;
    out += ": ";
    append_field(out, name, layout.name_width);
    out += has_ext ? '.' : ' ';
    append_field(out, ext, layout.ext_width);
    if (entry.directory) {
        out += " <dir>      ";
    } else {
        append_size(out, entry.size);
        out += "  ";
    }
    const tm& t = local_minute(entry.mtime);
    append_date(out, t, layout);
    out += "  ";
    append_number(out, static_cast<unsigned>(t.tm_hour), 2);
    out += ':';
    append_number(out, static_cast<unsigned>(t.tm_min), 2, '0');
    out += "   ";
    const int path_width = std::max(0, layout.max_line - static_cast<int>(out.size()));
    if (layout.pad_path || static_cast<int>(entry.path.size()) > path_width) append_field(out, entry.path, path_width);
    else out += entry.path;
    return out;
}

bool is_listing_file(const FileRecord& file) {
    if (file.kind == FileKind::DirectoryListing) return true;
    // In any case, as the dir() function of the key definitions has it.
    const std::string& id = file.fileid;
    if (id.size() < 4) return false;
    std::string end = id.substr(id.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".dir";
}

DirFileid dirfileid_of_line(std::string_view line, const FileRecord& file, const DirLayout& layout) {
    if (!is_listing_file(file) || line.empty() || line[0] == ' ') return from_word(line);
    DirFileid out;
    out.name = trim_right(field_at(line, layout.name_column(), layout.name_width));
    out.ext = trim_right(field_at(line, layout.ext_column(), layout.ext_width));
    out.path = trim_right(field_at(line, layout.path_column(), -1));
    out.fileid = out.path;
    if (out.fileid != "/") out.fileid += '/';
    out.fileid += out.name;
    if (!out.ext.empty()) out.fileid += '.' + out.ext;
    return out;
}

}  // namespace virno
