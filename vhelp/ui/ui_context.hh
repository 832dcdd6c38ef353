// What the screen's modal parts (menus, dialogs) work with: the console, the
// colours, the event queue they take their events from, and the settings that
// change how they answer.
#pragma once

#include <functional>
#include <optional>

#include "platform/console.hh"
#include "vhelp/input/event_queue.hh"
#include "vhelp/ui/color_table.hh"

namespace vhelp {

struct UiContext {
    UiContext(virno::platform::Console& c, const ColorTable& t, EventQueue& q) : console(c), colors(t), queue(q) {}

    virno::platform::Console& console;
    const ColorTable& colors;
    EventQueue& queue;
    bool mouse_enabled = true;
    bool insert_mode = false;
    virno::platform::CursorShape normal_shape = virno::platform::CursorShape::underline;
    virno::platform::CursorShape insert_shape = virno::platform::CursorShape::block;
    // Draws the whole screen under the menus and dialogs (after a change of size).
    std::function<void()> repaint;
    // Set when the input has ended or the viewer was told to end: every open menu
    // and dialog closes at once.
    std::optional<int> exit_code;

    virno::platform::CursorShape field_shape() const { return insert_mode ? insert_shape : normal_shape; }
    // Handles a console event: a change of size or a repaint draws the screen again
    // (the caller then draws itself on top); an end sets exit_code and gives true.
    bool console_event(const InputEvent& event);
};

}  // namespace vhelp
