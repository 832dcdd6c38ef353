// Help sources (.vhs): reading them into topics with their lines, attributes,
// cross references and control lines, with file:line diagnostics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vhelp {

// Where a source construct came from, for messages.
struct SourcePlace {
    std::string file;
    int line = 0;
};

// A cross reference inside a text line: columns counted from 1, inclusive.
struct SourceLink {
    int start = 0;
    int end = 0;
    std::string target;   // a context string, or FILE!NAME for another help file
    SourcePlace place;
};

struct SourceLine {
    std::string text;              // the shown characters (escapes and markup gone)
    std::vector<uint8_t> attrs;    // one attribute number per character of text
    std::vector<SourceLink> links;
};

// A control line: its letter and operand; refs are the context strings it names.
struct SourceControl {
    char letter = 0;
    std::string operand;
    std::vector<std::string> refs;
    SourcePlace place;
};

struct SourceTopic {
    std::vector<std::string> names;   // context strings, first one names the topic
    std::vector<SourceControl> controls;
    std::vector<SourceLine> lines;
    SourcePlace place;
};

struct SourceDiagnostic {
    SourcePlace place;
    std::string message;
};

// Everything read from the sources, in order; the first topic is the default one.
struct HelpSource {
    std::vector<SourceTopic> topics;
    std::vector<SourceDiagnostic> errors;
};

// Reads one source text (the file name is only used in messages) and appends its
// topics and errors to out.
void parse_help_source(const std::string& file, const std::string& text, HelpSource& out);

// Checks what can only be checked once all sources are read: every cross reference
// and control-line reference names a context string of some topic (compared without
// regard to ASCII case); references to other help files ("FILE!NAME") are not checked.
void check_help_references(HelpSource& source);

}  // namespace vhelp
