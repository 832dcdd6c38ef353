// Dialogs: messages, questions, text entry, and the progress of a search. A dialog
// is modal: it takes the events until it closes, and puts back the screen under it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vhelp/ui/field_editor.hh"
#include "vhelp/ui/screen.hh"
#include "vhelp/ui/ui_context.hh"

namespace vhelp {

enum DialogKind : int {
    kDialogOk = 0,
    kDialogOkCancel = 1,
    kDialogYesNo = 2,
    kDialogYesNoCancel = 3,
    kDialogCancel = 4,
};

struct DialogDesc {
    DialogKind kind = kDialogOk;
    std::string title;
    std::vector<std::string> lines;
    bool entry = false;     // with an entry field
    bool centred = false;   // each text line centred (the copy result)
    bool alert = false;     // in the alert colour (error dialogs)
};

struct DialogOutcome {
    int result = 1;      // the index of the pressed button
    std::string entry;   // the entry field's text, kept only with the first button
};

// Where a dialog lies on a screen.
struct DialogGeometry {
    int top = 0, left = 0, height = 0, width = 0;
    int button_row = 0, separator_row = 0, entry_row = 0;
    int first_button = 0;   // the column of the first button; each takes 10
};
DialogGeometry dialog_geometry(const DialogDesc& desc, const Layout& layout);
std::vector<std::string> dialog_buttons(DialogKind kind);

// A dialog on the screen, drawn and fed with events.
class DialogBox {
public:
    DialogBox(UiContext& ui, DialogDesc desc);
    ~DialogBox();
    DialogBox(const DialogBox&) = delete;
    DialogBox& operator=(const DialogBox&) = delete;

    // Saves the screen under the dialog and draws it.
    void open();
    void close();
    void draw();
    // Changes a text line (the progress dialog's spinner) and draws it.
    void set_line(size_t i, std::string text);
    // One event; the result once the dialog is to close.
    std::optional<int> handle(const InputEvent& event);
    const FieldEditor& field() const { return m_field; }

private:
    int focus_count() const;
    bool entry_focused() const { return m_desc.entry && m_focus == 0; }
    int focused_button() const { return m_focus - (m_desc.entry ? 1 : 0); }
    int button_at(int row, int col) const;
    std::optional<int> press(int button);
    void place_cursor();

    UiContext& m_ui;
    DialogDesc m_desc;
    std::vector<std::string> m_buttons;
    DialogGeometry m_geometry;
    SavedCells m_under;
    bool m_open = false;
    FieldEditor m_field;
    int m_focus = 0;
    int m_held = -1;   // the button pressed with the mouse, not yet released
};

// Shows a dialog until a button closes it.
DialogOutcome run_dialog(UiContext& ui, const DialogDesc& desc);

}  // namespace vhelp
