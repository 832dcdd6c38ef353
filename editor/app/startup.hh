// Start-up of the editor process: options, the VIRNO environment variable, the
// file prompt and the initial command that puts the first file in the ring.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace virno {

struct StartupInput {
    std::vector<std::string> arguments;   // the program arguments, without the program name
    std::optional<std::string> environment;  // the VIRNO environment variable
    std::FILE* prompt_input = stdin;      // where the answer to the file prompt is read
    // The answer, when the file prompt was already asked (before the terminal was
    // taken for the full screen).
    std::optional<std::string> prompt_answer;
};

// True when the environment or the arguments ask for NOSCREEN (errors in them are
// left for the start-up to report).
bool noscreen_requested(const StartupInput& input);

// True when the arguments hold no first word, so the editor asks for a file.
bool needs_file_prompt(const std::vector<std::string>& arguments);

// Prints the file prompt, reads one line (at most 255 characters) and prints "\n".
std::string ask_for_file(std::FILE* in);

// True only while the initial command runs.
bool running_startup_command();

// Runs the start-up sequence. Returns nothing when a file is in the ring and the
// main loop is to run, else the process's exit code.
std::optional<int> startup(const StartupInput& input);

// Joins program arguments into the command text: an argument with a blank is put
// between double quotes so that it stays one fileid.
std::string join_arguments(const std::vector<std::string>& arguments);

// The program arguments up to the first that starts with "(" (the fileids), and
// the rest, the start-up options, as the text that follows a fileid (" (opts").
std::vector<std::string> file_arguments(const std::vector<std::string>& arguments);
std::string option_arguments(const std::vector<std::string>& arguments);

// The initial command for an argument string ("v ..." or the DIR command); nothing
// when there is no first word (the file prompt is needed).
std::optional<std::string> initial_command(const std::string& arguments);

struct MessageTarget;
// The current view's message queue and settings (nothing while the ring is empty).
MessageTarget ring_message_target();

// Sends messages to the current view (or the console while the ring is empty).
void install_message_target();

// The exit handler: runs once when the editor ends, however it ends.
void editor_exit_cleanup();

}  // namespace virno
