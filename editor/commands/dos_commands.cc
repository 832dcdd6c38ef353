// DOS, DOSNOWAIT and DOSQUIET: a command of the user's shell, run as a child
// with the terminal given to it and taken back.
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/error_table.hh"
#include "editor/core/messages.hh"
#include "editor/system/services.hh"
#include "editor/system/system_commands.hh"

namespace virno {
namespace {

void run_shell_command(ShellMode mode) {
    // The whole rest of the command is the shell's: it is not read as operands.
    std::string operands(remaining_operands());
    set_parse_position(parse_cursor().end);
    const ChildResult result = run_system_command(running_services(), mode, operands);
    if (!result.message.empty()) {
        show_message(result.message, kMessageError);
        set_command_return_code(error_return_code(kErrTooManyOpenFiles));
        return;
    }
    if (result.error != 0) raise_error(result.error, result.operand);
    // The child's exit code, so that a macro can tell a failure from success.
    set_command_return_code(result.exit_status < 0 ? 0 : result.exit_status);
}

}  // namespace

void cmd_dos() { run_shell_command(ShellMode::dos); }
void cmd_dosnowait() { run_shell_command(ShellMode::dos_nowait); }
void cmd_dosquiet() { run_shell_command(ShellMode::dos_quiet); }

}  // namespace virno
