// Reading a line at the debugging window's prompt.
#include "editor/input/debug_prompt.hh"

#include <optional>

#include "editor/core/break_flag.hh"
#include "editor/core/debug_window.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"
#include "editor/display/debug_pane.hh"
#include "editor/display/display.hh"
#include "editor/system/services.hh"

namespace virno {

namespace {

// Runs a blocking loop of its own for the debugging window's prompt, so keys typed there never
// reach the key dispatcher. Each pass draws the pane, takes one event and edits the text held in
// the debug window itself. Events come from the service layer or, when it does not run, from the
// console, and both are brought to one event type first. The caller's line is set on Enter alone;
// the other ways out return false and leave it as it was.
constexpr size_t kTypedMax = 250;

// One event, from the service layer when it runs, else from the console.
std::optional<platform::ConsoleEvent> next_event(platform::Console& console, Services* services) {
    if (!services) return console.poll_event(-1);
    WaitResult w = services->wait(-1);
    platform::ConsoleEvent e;
    switch (w.kind) {
    case WaitKind::key: e.kind = platform::EventKind::key; e.key = w.key; break;
    case WaitKind::resize: e.kind = platform::EventKind::resize; break;
    case WaitKind::terminate: e.kind = platform::EventKind::terminate; break;
    case WaitKind::end_of_input: e.kind = platform::EventKind::end_of_input; break;
    // Other kinds, mouse events among them, become no event at all; the caller then draws the pane
    // again and waits anew.
    default: return std::nullopt;
    }
    // The break moves from the service layer to the editor's own flag and is cleared at its
    // source, so it is passed on once.
    if (services->break_pending()) {
        services->clear_break();
        break_flag().store(true);
    }
    return e;
}

void append_typed(std::string& typed, const platform::KeyEvent& k) {
    std::string bytes;
    // The code point is encoded by hand: U+20AC gives E2 82 AC, its top four bits behind E0 and
    // then two groups of six bits behind 80.
    if (k.code_point >= 0x80 && editor_settings().charset_utf8) {
        char32_t c = k.code_point;
        if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
        } else {
            if (c < 0x10000) {
                bytes += static_cast<char>(0xE0 | (c >> 12));
            } else {
                bytes += static_cast<char>(0xF0 | (c >> 18));
                bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            }
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (k.character >= 0x20 && k.character != 0x7F) {
        bytes += static_cast<char>(k.character);
    }
    // The limit counts bytes, and a character goes in whole or not at all: with 249 bytes typed, a
    // two-byte character is dropped.
    if (!bytes.empty() && typed.size() + bytes.size() <= kTypedMax) typed += bytes;
}

// Backspace takes back a whole UTF-8 character.
void take_back(std::string& typed) {
    if (typed.empty()) return;
    size_t n = typed.size() - 1;
    // Continuation bytes have the form 10xxxxxx. For E2 82 AC, n walks back from the last byte to
    // E2, and the resize drops all three.
    if (editor_settings().charset_utf8)
        while (n > 0 && (static_cast<unsigned char>(typed[n]) & 0xC0) == 0x80) --n;
    typed.resize(n);
}

}  // namespace

bool read_debug_line(std::string& line) {
    DebugWindow& w = debug_window();
    Display& d = display();
    platform::Console* console = d.console();
    if (!w.open || !console) return false;
    Services* services = running_services();
    w.prompt = true;
    w.typed.clear();
    if (!ring_empty()) d.refresh();
    for (;;) {
        draw_debug_pane(d, true);
        std::optional<platform::ConsoleEvent> ev = next_event(*console, services);
        if (!ev) continue;
        // Tested before the event is read as a key, so a break throws away the typed text even
        // when a key came with it.
        if (break_requested() || ev->kind == platform::EventKind::terminate ||
            ev->kind == platform::EventKind::end_of_input) {
            w.typed.clear();
            return false;
        }
        if (ev->kind == platform::EventKind::resize) {
            platform::ScreenSize s = console->size();
            d.resize(s.rows, s.cols);
            if (!ring_empty()) d.refresh();
            continue;
        }
        if (ev->kind != platform::EventKind::key) continue;
        const platform::KeyEvent& k = ev->key;
        if (k.character == '\r' || k.character == '\n') {
            line = w.typed;
            w.typed.clear();
            return true;
        }
        if (k.character == '\b' || k.character == 0x7F) take_back(w.typed);
        else if (k.character == 0x1B) w.typed.clear();
        else append_typed(w.typed, k);
        if (!w.open) return false;
    }
}

}  // namespace virno
