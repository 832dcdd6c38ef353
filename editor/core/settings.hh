// The three settings records: editor-wide, per file and per view, each with its
// built-in default image. Option syntax belongs to SET; these are the values.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace virno {

enum class EolIn : uint8_t { Cr, CrOrLf, Lf, None };
enum class EolOut : uint8_t { Cr, CrLf, Lf, None };
enum class EofIn : uint8_t { Allow, Prevent };
enum class EofOut : uint8_t { Eof, Eol, EolEof, None };
enum class TabsIn : uint8_t { Off, On, TabQuote };
enum class Trailing : uint8_t { Off, On, Empty, Single };
enum class Recfm : uint8_t { Fixed, Varying };
enum class BackupMode : uint8_t { Off, Temp, Keep };
enum class EaPreserve : uint8_t { Off, On, Critical };
enum class ShareMode : uint8_t { DenyNone, DenyWrite, DenyReadWrite };
enum class KeyboardKind : uint8_t { Standard, Enhanced, EnhForce };
enum class RetraceMode : uint8_t { Off, On, Bios };
enum class ScrollBarKind : uint8_t { Both, Vertical, Horizontal };
// The keys of DIRSORT and DEFSORT.
enum class DirSortKey : uint8_t { Date, Extension, Name, Path, Size };

// Settings carried by each FileRecord.
struct FileSettings {
    int autosave = 0;                         // alteration count, 0 = off
    BackupMode backup = BackupMode::Off;
    EaPreserve eapreserve = EaPreserve::On;
    EofIn eofin = EofIn::Allow;
    EofOut eofout = EofOut::Eol;
    EolIn eolin = EolIn::CrOrLf;
    EolOut eolout = EolOut::Lf;               // LF is the Linux default for writing
    bool eolout_set = false;                  // by SET EOLOUT: a file read keeps it
    TabsIn tabsin = TabsIn::Off;
    int tabsin_width = 8;
    bool tabsout = false;
    int tabsout_width = 8;
    bool timecheck = true;
    Trailing trailing = Trailing::Off;
    int lrecl = 512;                          // set to the maximum line length by the image
    Recfm recfm = Recfm::Varying;
    std::vector<std::string> reserved;        // reserved-line specifications (display)
    bool undoing = true;
    int undo_levels = 100;
    int undo_storage = 256;                   // kilobytes
};

// A row position in a window: a number from the top (negative: from the bottom) or
// relative to the middle.
struct ScreenPosition {
    bool middle = false;
    int offset = 0;
};

enum class CmdLinePos : uint8_t { Off, On, Top, Bottom };
enum class HighlightKind : uint8_t { Off, Altered, Tagged, Select };
enum class InputMode : uint8_t { Off, Full, Line };
enum class PrefixMode : uint8_t { Off, On, Nulls };
enum class ScopeMode : uint8_t { All, Display };
enum class WordMode : uint8_t { AlphaNum, NonBlank };
enum class NewLines : uint8_t { SameLine, Below, BelowCurr };

// Settings carried by each ViewRecord.
struct ViewSettings {
    bool arbchar = false;
    char arbchar_multi = '$', arbchar_single = '?';
    bool arrow = true;
    int autoscroll = -1;                      // columns; -1 HALF, 0 OFF
    bool case_upper = false;
    bool case_ignore_targets = true;
    bool case_ignore_sort = false;            // the third CASE value (RESPECT)
    CmdLinePos cmdline = CmdLinePos::Bottom;
    ScreenPosition curline{true, 0};
    int display_low = 0, display_high = 0;
    bool format_justify = false, format_extended = false, format_double = true;
    bool hex = false;
    HighlightKind highlight = HighlightKind::Off;
    int highlight_low = 0, highlight_high = 0;
    bool idline = true;
    bool impmacro = true;
    InputMode inputmode = InputMode::Off;
    bool linend = false;
    char linend_char = '#';
    int margin_left = 1, margin_right = 72, margin_indent = 0;
    ScreenPosition msgline{false, 2};
    int msgline_lines = 5;
    bool msgline_overlay = true;
    bool msgmode = true;
    NewLines newlines = NewLines::SameLine;
    bool number = false;
    PrefixMode prefix = PrefixMode::Off;
    bool prefix_right = false;
    bool scale = false;
    ScreenPosition scale_pos{true, 1};
    ScopeMode scope = ScopeMode::Display;
    bool shadow = true;
    bool stay = true;
    bool stream = true;
    bool synonym = true;
    bool tabline = false;
    ScreenPosition tabline_pos{false, -2};
    std::vector<int> tabs;                    // columns from 1; empty with tabs_incr
    int tabs_incr = 8;                        // INCR n, or 0 when tabs lists columns
    bool thighlight = true;
    bool tofeof = true;
    int trunc = 512;                          // set to the maximum line length by the image
    bool varblank = false;
    bool verify = true;
    WordMode word = WordMode::NonBlank;
    bool wordwrap = false;
    bool wrap = false;
    int zone_left = 1, zone_right = 512;
};

// The one record of editor-wide settings.
struct EditorSettings {
    int screen_rows = 25;
    int screen_columns = 80;
    int exit_code = 0;                        // SET SYSRC, QUIT n
    std::string default_profile = "profile";
    std::string macro_path = "on";            // at most 16 characters
    // Files are not looked for along $PATH unless asked for (SET PATH ON, or
    // the path start-up option): on Linux it lists only program folders, so
    // "virno test" would otherwise open /usr/bin/test instead of a new file.
    std::string file_path = "off";
    bool beep = false;
    int beep_frequency = 1900, beep_duration = 100;
    bool mouse_beep = true;
    int mouse_beep_frequency = 1900, mouse_beep_duration = 50;
    bool mouse = false;
    bool insert_mode = false;
    bool defext = false;
    bool locking = false;
    ShareMode share_read = ShareMode::DenyWrite;
    ShareMode share_lock = ShareMode::DenyReadWrite;
    bool reprofile = false;
    bool fcase_lower = false;
    bool blink = true, clock = true, hexdisplay = false, logo = true, mousebar = false;
    bool novalue = false, rexxio = true, rightctrl = false, shiftstate = false;
    bool swap = true, topview = false, statusline = true, statusline_top = false;
    // SET CHARSET: how bytes are shown and typed characters become bytes (UTF8, or
    // code page 437); the line store keeps bytes either way. The image takes it
    // from the locale.
    bool charset_utf8 = false;
    // The keyboard is always read as an enhanced one; KEYBOARD is recorded.
    KeyboardKind keyboard = KeyboardKind::Enhanced;
    RetraceMode retrace = RetraceMode::Off;   // kept for QUERY only
    bool monitor_color = true;
    uint8_t border = 0;                       // SET BORDER's attribute, low five bits
    bool scrollbar = false;
    ScrollBarKind scrollbar_kind = ScrollBarKind::Both;
    // CURSORSHAPE USER a b c d [ON|OFF e f]; AUTO when not user_shape.
    bool user_shape = false;
    int cursor_shape[4] = {0, 0, 0, 0};
    bool shape_extra = false, shape_extra_on = false;
    int shape_extra_values[2] = {0, 0};
    // PREFIX SYNONYM: {synonym, prefix command}, at most 15.
    std::vector<std::pair<std::string, std::string>> prefix_synonyms;
    std::string printer = "LPT1:";
    // Name and extension widths wide enough for ordinary Linux names, so that
    // a listing line names its file whole; then the year's digits.
    int dirformat[3] = {32, 10, 2};
    std::vector<DirSortKey> defsort{DirSortKey::Name, DirSortKey::Extension, DirSortKey::Path};
    std::string put_temp_name;                // the PUT temporary file once one was made
};

// The default images; per-file and per-view sizes follow the maximum line length.
const EditorSettings& editor_settings_image();
FileSettings file_settings_image();
ViewSettings view_settings_image();

// The global editor-wide settings (filled from the image at start-up).
EditorSettings& editor_settings();

// What carries over to a new file from the file that was current (REPROFILE off
// and no profile option): the listed per-file and per-view settings.
void copy_carried_settings(FileSettings& to, const FileSettings& from);
// SET EOLOUT: the line end to write, chosen for the file (a file read with CR LF
// ends is otherwise written with them).
void set_file_eolout(FileSettings& s, EolOut eol);
void copy_carried_settings(ViewSettings& to, const ViewSettings& from);

}  // namespace virno
