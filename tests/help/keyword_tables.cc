// Prints the editor's keyword tables, one name a line, for the help checks:
//   command NAME MIN | option NAME MIN RECORD | startup NAME MIN | sos NAME MIN
//   key NAME (a key with a definition at start) | instruction NAME | function NAME
//   error NUMBER
// The help checks compare the topics with these lines, so a name added to a
// table asks for its topic without a second list to keep.
#include <cstdio>
#include <string>

#include "editor/app/wiring.hh"
#include "editor/command/command_line_options.hh"
#include "editor/command/command_table.hh"
#include "editor/command/option_table.hh"
#include "editor/core/error_table.hh"
#include "editor/input/key_table.hh"
#include "editor/input/sos_table.hh"
#include "editor/vexx/builtins.hh"
#include "editor/vexx/interpreter.hh"

namespace {

char record_letter(virno::OptionRecord r) {
    switch (r) {
    case virno::OptionRecord::Editor: return 'E';
    case virno::OptionRecord::File: return 'F';
    case virno::OptionRecord::View: return 'V';
    case virno::OptionRecord::Query: return 'Q';
    }
    return '?';
}

}  // namespace

int main() {
    using namespace virno;
    wire_editor();
    for (const CommandEntry& c : command_table()) std::printf("command %s %d\n", c.name, c.min_abbrev);
    for (const OptionEntry& o : option_table())
        std::printf("option %s %d %c\n", o.name, o.min_abbrev, record_letter(o.record));
    for (const StartupOptionEntry& s : startup_option_table()) std::printf("startup %s %d\n", s.name, s.min_abbrev);
    for (const SosRow& s : sos_table()) std::printf("sos %s %d\n", s.name, s.min_abbrev);
    for (int e = 0; e < key_entry_count; ++e)
        if (KeyTable::builtin_definition(e)) std::printf("key %s\n", KeyTable::entry_name(e).c_str());
    for (std::string_view k : instruction_keywords()) std::printf("instruction %.*s\n", static_cast<int>(k.size()), k.data());
    for (const BuiltinEntry& b : builtin_table())
        std::printf("function %.*s\n", static_cast<int>(b.name.size()), b.name.data());
    for (const ErrorEntry& e : error_table()) std::printf("error %d\n", e.number);
    return 0;
}
