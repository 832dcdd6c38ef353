// The built-in default images of the three settings records, and the settings a
// newly added file takes over from the file that was current.
#include "editor/core/settings.hh"

#include "editor/core/program_values.hh"
#include "platform/terminal_console.hh"

namespace virno {

// Builds the default records from the member initializers and then overwrites the values that
// depend on the running program: the character set from the locale, and the widths from
// max_line_length(). The editor-wide image is made once, at first use, while file and view images
// are built anew on each call. The copy functions then lay chosen values of one record over
// another, so a field they do not assign keeps what the target held before.
const EditorSettings& editor_settings_image() {
    static const EditorSettings image = [] {
        EditorSettings s{};
        s.charset_utf8 = platform::locale_is_utf8();
        return s;
    }();
    return image;
}

// A width set later does not reach records already made: after set_max_line_length(1000) the next
// image has lrecl 1000, while earlier ones keep theirs.
FileSettings file_settings_image() {
    FileSettings s{};
    s.lrecl = max_line_length();
    return s;
}

ViewSettings view_settings_image() {
    ViewSettings s{};
    s.trunc = max_line_length();
    // Zone and truncation get the same right edge, so the default zone, from column 1, covers the
    // whole line.
    s.zone_right = max_line_length();
    return s;
}

// A copy made on the first call; changing it leaves the image as it was.
EditorSettings& editor_settings() {
    static EditorSettings settings = editor_settings_image();
    return settings;
}

void set_file_eolout(FileSettings& s, EolOut eol) {
    s.eolout = eol;
    // The flag is set even when the value equals the default, since copy_carried_settings looks at
    // the flag and not at the value.
    s.eolout_set = true;
}

// Record length, record format and the undo limits are left out. A field added to FileSettings
// carries over only if it is also assigned here.
void copy_carried_settings(FileSettings& to, const FileSettings& from) {
    to.autosave = from.autosave;
    to.backup = from.backup;
    to.eapreserve = from.eapreserve;
    to.eofin = from.eofin;
    to.eofout = from.eofout;
    to.eolin = from.eolin;
    // Only a line end chosen with SET EOLOUT carries over, not one a file was read with.
    if (from.eolout_set) {
        to.eolout = from.eolout;
        to.eolout_set = true;
    }
    to.tabsin = from.tabsin;
    to.tabsin_width = from.tabsin_width;
    to.tabsout = from.tabsout;
    to.tabsout_width = from.tabsout_width;
    to.timecheck = from.timecheck;
    to.trailing = from.trailing;
    to.reserved = from.reserved;
}

void copy_carried_settings(ViewSettings& to, const ViewSettings& from) {
    // DISPLAY, the HIGHLIGHT SELECT levels, TRUNC and ZONE keep the image's values.
    to.arbchar = from.arbchar;
    to.arbchar_multi = from.arbchar_multi;
    to.arbchar_single = from.arbchar_single;
    to.arrow = from.arrow;
    to.autoscroll = from.autoscroll;
    to.case_upper = from.case_upper;
    to.case_ignore_targets = from.case_ignore_targets;
    to.case_ignore_sort = from.case_ignore_sort;
    to.cmdline = from.cmdline;
    to.curline = from.curline;
    to.format_justify = from.format_justify;
    to.format_extended = from.format_extended;
    to.format_double = from.format_double;
    to.hex = from.hex;
    // Only the kind carries over: a new view laid over the image can be in Select mode with both
    // levels at 0.
    to.highlight = from.highlight;
    to.idline = from.idline;
    to.impmacro = from.impmacro;
    to.inputmode = from.inputmode;
    to.linend = from.linend;
    to.linend_char = from.linend_char;
    to.margin_left = from.margin_left;
    to.margin_right = from.margin_right;
    to.margin_indent = from.margin_indent;
    to.msgline = from.msgline;
    to.msgline_lines = from.msgline_lines;
    to.msgline_overlay = from.msgline_overlay;
    to.msgmode = from.msgmode;
    to.newlines = from.newlines;
    to.number = from.number;
    to.prefix = from.prefix;
    to.prefix_right = from.prefix_right;
    to.scale = from.scale;
    to.scale_pos = from.scale_pos;
    to.scope = from.scope;
    to.shadow = from.shadow;
    to.stay = from.stay;
    to.stream = from.stream;
    to.synonym = from.synonym;
    to.tabline = from.tabline;
    to.tabline_pos = from.tabline_pos;
    // Copied together with tabs_incr, as the two describe one setting: either a list of columns,
    // or an empty list and an increment.
    to.tabs = from.tabs;
    to.tabs_incr = from.tabs_incr;
    to.thighlight = from.thighlight;
    to.tofeof = from.tofeof;
    to.varblank = from.varblank;
    to.verify = from.verify;
    to.word = from.word;
    to.wordwrap = from.wordwrap;
    to.wrap = from.wrap;
}

}  // namespace virno
