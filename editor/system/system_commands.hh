// Child programs of the editor: DOS, DOSNOWAIT and DOSQUIET through the
// user's shell, and the help viewer started without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/system/services.hh"

namespace virno {

enum class ShellMode : uint8_t {
    dos,         // shows the shell's screen; "Press any key to continue" after a command
    dos_nowait,  // shows the shell's screen; back at once when the command ends
    dos_quiet,   // keeps the editor's screen (for full-screen children)
};

struct ChildResult {
    int error = 0;         // the error number to raise, 0 for none
    std::string operand;   // its operand
    std::string message;   // shown instead of an error (the command then fails quietly)
    int exit_status = -1;  // the child's exit code when it ran; not the command's rc
};

// Runs the operands of DOS, DOSNOWAIT or DOSQUIET: "[/c fileid] command".
// The command text goes to $SHELL -c (or /bin/sh -c); DOS alone starts the
// shell for the user. With "/c" the output is shown and written to the file.
ChildResult run_system_command(Services& services, ShellMode mode, std::string_view operands);
// The same without a service layer (null: the line loop) or on one without a
// screen: the child is not given a terminal, its output goes to standard output
// in order with the messages.
ChildResult run_system_command(Services* services, ShellMode mode, std::string_view operands);

// The help viewer beside the editor's program, else along PATH; empty when
// there is none.
std::string find_help_viewer();

// Runs the help viewer with the topic words as its arguments and waits for
// it, keeping the editor's screen (error 159 when there is no viewer).
ChildResult run_help_viewer(Services& services, const std::vector<std::string>& topic_words);

}  // namespace virno
