// The mouse's options: MOUSE, MOUSEBAR, MOUSEBEEP, MOUSETEXT, DRAG, and the
// query-only CLICK.
#include <algorithm>

#include "editor/command/command_line_options.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/commands/option_parts.hh"
#include "editor/commands/option_values.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_numbers.hh"
#include "editor/core/messages.hh"
#include "editor/display/display.hh"
#include "editor/input/mouse_handler.hh"
#include "editor/system/services.hh"

namespace virno {
namespace {

// Reads the operands of the mouse options and turns their stored values back into query items.
// MOUSE, MOUSETEXT and DRAG change live state themselves, while MOUSEBEEP fills the caller's
// draft; in each case the operands are checked before live state changes, so a refused command
// leaves the old setting. Pointer and beep settings are also pushed to the running services, and
// MOUSE tells the console whether to report the mouse. The query functions only read.
constexpr ValueKeyword kHide[] = {{"hide", 4, 1}, {"nohide", 6, 0}};
constexpr ValueKeyword kHand[] = {{"left", 4, 1}, {"right", 5, 0}};

// One enum serves both DRAG tables, so a value from either can be compared without confusing a
// type with an anchor.
enum DragWord { kDragBox, kDragLine, kDragStream, kDragAnchor, kDragWord, kDragNone };
constexpr ValueKeyword kDragTypes[] = {{"box", 1, kDragBox}, {"line", 1, kDragLine}, {"none", 4, kDragNone},
                                       {"stream", 1, kDragStream}};
constexpr ValueKeyword kDragAnchors[] = {{"anchor", 1, kDragAnchor}, {"word", 1, kDragWord}};

// The service layer follows the settings: button sense, double-click time
// and the beep for a full queue.
void apply_to_services() {
    Services* s = running_services();
    // Without running services there is nothing to push to; the values stay in the live records.
    if (!s) return;
    // Reads the live records, not a draft, so a caller must store its changes before calling.
    const MouseOptions& o = mouse_state().options;
    MouseSettings ms;
    ms.double_click = std::chrono::milliseconds(o.click_ms);
    ms.left_handed = o.left_handed;
    s->set_mouse_settings(ms);
    const EditorSettings& es = editor_settings();
    s->set_mouse_beep(es.mouse_beep, es.mouse_beep_frequency, es.mouse_beep_duration);
}

}  // namespace

void set_mouse() {
    const bool on = read_on_off();
    // Works on a copy, so omitted trailing operands keep their present values: MOUSE ON HIDE
    // changes neither the hand nor the two times.
    MouseOptions o = mouse_state().options;
    if (more_operands()) o.hide = read_keyword(kHide) == 1;
    if (more_operands()) o.left_handed = read_keyword(kHand) == 1;
    if (more_operands()) o.click_ms = read_number(0, kLargestNumber);
    if (more_operands()) o.tick_ms = read_number(0, kLargestNumber);
    expect_end();
    if (on) {
        // These checks apply only to ON, so MOUSE OFF is accepted whatever the startup options or
        // driver.
        if (startup_options().noscreen) raise_error(kErrNoScreenOption);
        if (startup_options().nomouse) raise_error(kErrNoMouseOption);
        if (!mouse_available()) raise_error(kErrNoMouseDriver);
    } else if (mouse_state().held) {
        // OFF is refused while a button is held, and the other operands of that command are
        // dropped with it.
        raise_error(kErrMouseButtonPressed);
    }
    // Nothing is stored until every check has passed; apply_to_services then reads these records,
    // so it has to follow both assignments.
    editor_settings().mouse = on;
    mouse_state().options = o;
    apply_to_services();
    if (platform::Console* c = display().console()) c->set_mouse_reporting(on);
}

OptionItems query_mouse() {
    const MouseOptions& o = mouse_state().options;
    return {on_off(editor_settings().mouse), o.hide ? "hide" : "nohide", o.left_handed ? "left" : "right",
            std::to_string(o.click_ms), std::to_string(o.tick_ms)};
}

void set_mousebeep(SettingsDraft& d) {
    d.editor.mouse_beep = read_on_off();
    if (more_operands()) d.editor.mouse_beep_frequency = read_number(kToneFrequencyMin, kToneFrequencyMax);
    if (more_operands()) d.editor.mouse_beep_duration = read_number(1, kToneDurationMax);
    expect_end();
    // The services get the draft's values because the live record still holds the old ones until
    // the draft is committed.
    if (Services* s = running_services())
        s->set_mouse_beep(d.editor.mouse_beep, d.editor.mouse_beep_frequency, d.editor.mouse_beep_duration);
}

OptionItems query_mousebeep() {
    const EditorSettings& es = editor_settings();
    return {on_off(es.mouse_beep), std::to_string(es.mouse_beep_frequency), std::to_string(es.mouse_beep_duration)};
}

// SET MOUSETEXT DEFAULT | USER text (the rest of the command after one blank).
void set_mousetext() {
    constexpr ValueKeyword kKinds[] = {{"default", 3, 0}, {"user", 4, 1}};
    skip_blanks();
    // Remembers where the keyword starts, since read_keyword moves the cursor past it and the raw
    // text is cut from here.
    const char* const word = parse_cursor().pos;
    const bool user = read_keyword(kKinds) == 1;
    FileDisplay& fd = display().file_state(&current_file());
    if (!user) {
        expect_end();
        fd.user_mouse_text = false;
        fd.mouse_text.clear();
        return;
    }
    // The text is the rest of the command after the one blank that ends USER.
    std::string_view text(word, static_cast<size_t>(parse_cursor().end - word));
    // For "user  Hi" the first blank is at 4, which leaves "  Hi"; dropping one blank gives " Hi",
    // so further leading blanks belong to the text. With "user" alone find gives npos, min limits
    // it to the size, and the empty rest is an error.
    text.remove_prefix(std::min(text.size(), text.find(' ')));
    if (!text.empty()) text.remove_prefix(1);
    if (text.empty()) raise_error(kErrTooFewOperands);
    // The text was taken straight from the command, not word by word, so the cursor is moved to
    // the end to leave none of it as operands.
    set_parse_position(parse_cursor().end);
    fd.user_mouse_text = true;
    fd.mouse_text.assign(text);
    display().draw_mouse_bar();
}

// QUERY, MODIFY and STATUS say "default" for the built-in text, or "user" and
// the file's own; EXTRACT gives the text the bar shows.
OptionItems query_mousetext() {
    const FileDisplay& fd = display().file_state(&current_file());
    if (fd.user_mouse_text) return {"user", fd.mouse_text};
    return {"default"};
}

OptionItems extract_mousetext() {
    const FileDisplay& fd = display().file_state(&current_file());
    if (fd.user_mouse_text) return {"user", fd.mouse_text};
    // DEFAULT clears the file's own text, so the built-in wording has to come from the display.
    return {display().mouse_bar_text()};
}

// SET DRAG BOX|LINE|STREAM ANCHOR|WORD [RESET], or SET DRAG NONE.
void set_drag() {
    const int type = read_keyword(kDragTypes);
    DragMode mode;
    if (type == kDragNone) {
        expect_end();
        // Storing a fresh DragMode also drops the anchor and reset choices of the earlier mode.
        mouse_state().drag = mode;
        return;
    }
    mode.type = type == kDragBox ? DragType::box : type == kDragLine ? DragType::line : DragType::stream;
    if (!more_operands()) raise_error(kErrTooFewOperands);
    mode.word = read_keyword(kDragAnchors) == kDragWord;
    if (more_operands()) {
        // RESET may be in any letter case but must be spelled out, unlike the table keywords,
        // which may be abbreviated.
        next_word_lower();
        if (word_buffer().view() != "reset") raise_error(kErrInvalidOperand);
        mode.reset = true;
    }
    expect_end();
    mouse_state().drag = mode;
}

OptionItems query_drag() {
    const DragMode& d = mouse_state().drag;
    if (d.type == DragType::none) return {"none"};
    // Items follow the operand order of SET DRAG, so BOX WORD RESET comes back as box, word,
    // reset.
    OptionItems items = {d.type == DragType::box ? "box" : d.type == DragType::line ? "line" : "stream",
                         d.word ? "word" : "anchor"};
    if (d.reset) items.emplace_back("reset");
    return items;
}

OptionItems query_click() {
    const ClickState& k = mouse_state().click;
    // Row and column are stored from 0 and reported from 1: row 0, column 4 gives "1" and "5".
    return {std::to_string(k.button), std::to_string(k.row + 1), std::to_string(k.col + 1)};
}

}  // namespace virno
