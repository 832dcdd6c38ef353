// Console events while a menu or dialog is open.
#include "vhelp/ui/ui_context.hh"

namespace vhelp {

bool UiContext::console_event(const InputEvent& event) {
    if (event.code == kConsoleResize || event.code == kConsoleRepaint) {
        if (repaint) repaint();
        return false;
    }
    if (event.code == kConsoleTerminate) exit_code = 128 + event.row;
    else if (!exit_code) exit_code = 0;
    return true;
}

}  // namespace vhelp
