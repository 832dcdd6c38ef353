// The line layout of a directory listing: one entry as one line, and the
// fields of a listing line read back (DIRFILEID).
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace virno {

struct FileRecord;

// What the country's date format is on this system (LC_TIME's date order).
enum class DateOrder : uint8_t { MonthDayYear, DayMonthYear, YearMonthDay };

struct DirLayout {
    int name_width = 32;   // W1
    int ext_width = 10;    // W2
    int year_digits = 2;   // W3
    int max_line = 512;    // the maximum line length bounds the path field
    DateOrder order = DateOrder::MonthDayYear;
    // The path field padded with blanks to its width; a listing that cuts
    // trailing blanks (TRAILING not ON) need not be given them.
    bool pad_path = true;

    // Columns from 1: the name field, the extension field, the path field.
    int name_column() const { return 4; }
    int ext_column() const { return name_width + 5; }
    int size_column() const { return name_width + ext_width + 5; }
    int date_column() const { return name_width + ext_width + 17; }
    int time_column() const { return name_width + ext_width + year_digits + 25; }
    int path_column() const { return name_width + ext_width + year_digits + 33; }
    int path_width() const { return std::max(0, max_line - (name_width + ext_width + 34)); }
};

// The layout the settings give now: DIRFORMAT, the maximum line length and the
// date order of LC_TIME.
DirLayout current_dir_layout();
// The date order a strftime date format ("%m/%d/%y", "%d.%m.%Y", "%F") shows.
DateOrder date_order_of(std::string_view format);

// One entry of a listing.
struct DirEntry {
    std::string name;      // the name in its directory
    std::string path;      // the directory that holds it, without a final "/" ("/" for the root)
    bool directory = false;
    uint64_t size = 0;
    time_t mtime = 0;
};

// What stands in the place of the drive letter: Linux has one tree of folders.
constexpr char kListingDrive = '/';

// The entry's line (the time is shown in local time).
std::string format_dir_line(const DirEntry& entry, const DirLayout& layout);

// DIRFILEID's five items: the fileid, the drive with its colon (always empty
// here), the path, the name, the extension.
struct DirFileid {
    std::string fileid, drive, path, name, ext;
};

// Whether a file is a listing for DIRSORT, DIRFILEID and the keys: of the
// listing kind, or its fileid ends in ".dir".
bool is_listing_file(const FileRecord& file);

// The items for a line of `file`: from the fields of a listing line whose first
// column is not blank, else from the line's first blank-delimited word.
DirFileid dirfileid_of_line(std::string_view line, const FileRecord& file, const DirLayout& layout);

}  // namespace virno
