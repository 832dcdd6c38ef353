// SET and QUERY of the listing's options (DIRFORMAT, DEFSORT), the DIRFILEID
// query, and SET PRINTER.
#include <cctype>

#include "editor/command/executor.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/dir_layout.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/line_ops.hh"

namespace virno {
namespace {

// The value -1 marks "off". It lies below the sort keys so that set_defsort can tell it apart by
// sign before casting to DirSortKey.
constexpr ValueKeyword kDefsortKeys[] = {
    {"date", 1, int(DirSortKey::Date)}, {"extension", 1, int(DirSortKey::Extension)},
    {"name", 1, int(DirSortKey::Name)}, {"off", 2, -1},
    {"path", 1, int(DirSortKey::Path)}, {"size", 1, int(DirSortKey::Size)},
};
constexpr size_t kMostDefsortKeys = 5;

// The third value is an index into kPrinterNames, so both tables must keep the same order. A name
// with and without its colon shares one index: "lpt1" and "lpt1:" both give 2, which is "LPT1:".
constexpr ValueKeyword kPrinters[] = {
    {"com1", 4, 0}, {"com1:", 5, 0}, {"com2", 4, 1}, {"com2:", 5, 1}, {"lpt1", 4, 2},
    {"lpt1:", 5, 2}, {"lpt2", 4, 3}, {"lpt2:", 5, 3}, {"lpt3", 4, 4}, {"lpt3:", 5, 4},
};
constexpr const char* kPrinterNames[] = {"COM1:", "COM2:", "LPT1:", "LPT2:", "LPT3:"};

const char* sort_key_name(DirSortKey key) {
    switch (key) {
    case DirSortKey::Date: return "date";
    case DirSortKey::Extension: return "extension";
    case DirSortKey::Name: return "name";
    case DirSortKey::Path: return "path";
    case DirSortKey::Size: return "size";
    }
    return "";
}

}  // namespace

// The operands are read into locals and the draft is written last, so an operand error leaves the
// draft's three widths as they were. Without a third operand the draft's present year width stays.
void set_dirformat(SettingsDraft& d) {
    const int name = read_number(8, 80);
    const int ext = read_number(3, 80);
    int year = d.editor.dirformat[2];
    if (more_operands()) {
        year = read_number(2, 4);
        // The range 2 to 4 lets 3 through, but a year is written with two or four digits.
        if (year == 3) raise_error(kErrInvalidOperand);
    }
    d.editor.dirformat[0] = name;
    d.editor.dirformat[1] = ext;
    d.editor.dirformat[2] = year;
}

OptionItems query_dirformat() {
    const int* f = editor_settings().dirformat;
    return {std::to_string(f[0]), std::to_string(f[1]), std::to_string(f[2])};
}

void set_defsort(SettingsDraft& d) {
    std::vector<DirSortKey> keys;
    const int first = read_keyword(kDefsortKeys);
    if (first < 0) {
        // "off" stands alone and is stored as an empty list, which query_defsort turns back into
        // "off".
        expect_end();
        d.editor.defsort.clear();
        return;
    }
    keys.push_back(static_cast<DirSortKey>(first));
    while (more_operands()) {
        // Tested before the next word is read, so a sixth operand gives this error whatever it
        // says. Keys are counted as given: one named twice takes two places.
        if (keys.size() == kMostDefsortKeys) raise_error(kErrTooManyOperands);
        const int key = read_keyword(kDefsortKeys);
        // A negative value here is "off" after a sort key, as in "name off".
        if (key < 0) raise_error(kErrInvalidOperand);
        keys.push_back(static_cast<DirSortKey>(key));
    }
    d.editor.defsort = std::move(keys);
}

OptionItems query_defsort() {
    const std::vector<DirSortKey>& keys = editor_settings().defsort;
    if (keys.empty()) return {"off"};
    OptionItems items;
    for (DirSortKey k : keys) items.emplace_back(sort_key_name(k));
    return items;
}

OptionItems query_dirfileid() {
    const int32_t n = focus_line();
    std::string text;
    // When the focus is on no real line, text stays empty and dirfileid_of_line returns five empty
    // items instead of an error.
    if (n >= 1 && n <= current_file().lines) text = line_node_at(n)->text();
    DirFileid id = dirfileid_of_line(text, current_file(), current_dir_layout());
    return {id.fileid, id.drive, id.path, id.name, id.ext};
}

void set_printer(SettingsDraft& d) {
    const int device = read_keyword(kPrinters);
    expect_end();
    d.editor.printer = kPrinterNames[device];
}

OptionItems query_printer() {
    std::string name = editor_settings().printer;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {name};
}

}  // namespace virno
