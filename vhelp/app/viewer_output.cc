// Copying the window's lines or the whole topic to VHELP.TXT, and printing them.
#include "vhelp/app/error_table.hh"
#include "vhelp/app/output_text.hh"
#include "vhelp/app/viewer.hh"
#include "vhelp/ui/dialog.hh"
#include "vhelp/ui/topic_window.hh"

namespace vhelp {

// Gives the whole topic or just the lines on the screen, and an empty list if nothing is
// displayed.
std::vector<std::string> Viewer::output_lines(bool whole) const {
    std::vector<std::string> lines;
    const TopicRecord* r = displayed();
    if (!r) return lines;
    if (whole) {
        for (const TopicLine& l : r->lines) lines.push_back(l.text);
        return lines;
    }
    // The fixed lines, then the lines in the window.
    const Layout l = layout();
    for (int row = 0; row < l.text_rows(); ++row) {
        const int line = line_at_row(*r, l, row);
        // Rows below the end of a short topic have no line and are left out, so they add no blank
        // lines to the output.
        if (line >= 0) lines.push_back(r->lines[static_cast<size_t>(line)].text);
    }
    return lines;
}

// append_to_copy_file sets existed, which chooses between the two messages; on failure the error
// report replaces the dialog.
void Viewer::copy_to_file(bool whole) {
    bool existed = false;
    if (!append_to_copy_file(m_state.copy_path, output_text(output_lines(whole), m_options.utf8), existed)) {
        report_error(kErrCopyFile, m_state.copy_path);
        return;
    }
    DialogDesc desc;
    desc.kind = kDialogOk;
    desc.centred = true;
    desc.lines = {existed ? "Text appended to disk file:" : "Text written to disk file:", "", m_state.copy_path};
    run_dialog(m_ui, desc);
    check_exit();
}

// Quiet on success, unlike copy_to_file; a failure is reported with the name of the printer from
// the settings.
void Viewer::print(bool whole) {
    const std::string& device = m_state.settings.printer;
    if (!send_to_printer(m_printers.target(device), output_text(output_lines(whole), m_options.utf8)))
        report_error(kErrPrinter, device);
}

}  // namespace vhelp
