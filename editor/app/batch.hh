// Batch mode: standard input is not a terminal, so each input line is one command
// typed on the command line, and messages go to standard output.
#pragma once

#include <cstdio>
#include <string_view>

#include "editor/app/main_loop.hh"

namespace virno {

// The one step from an input line to a command; the key decoder takes its place
// when the console is in use.
void run_batch_line(std::string_view line);

// Exit code when the input ended while a changed file was still in the ring (its
// lines were kept in the autosave copy).
constexpr int kExitInputEndedWithChanges = 1;

// Takes every file out of the ring as QQUIT would, but first writes the lines of
// each changed file to its autosave copy and says so. Returns the exit code:
// kExitInputEndedWithChanges when a changed file was met, else the exit code of
// the settings.
int keep_changes_and_quit_all();

// The crash hook: each changed file's lines to its autosave copy, said on the
// error stream; nothing is freed or quit (the memory may be damaged).
void keep_changes_after_crash();

class BatchInput : public InputSource {
public:
    explicit BatchInput(std::FILE* in) : m_in(in) {}
    bool run_one_event() override;
    // Unchanged files are quit as QQUIT would; a changed file is never dropped
    // silently: its lines go to its autosave copy and the end is reported.
    int input_ended() override;

private:
    std::FILE* m_in;
};

}  // namespace virno
