// Help database listing through the engine, so it shows what the viewer will read.
#include "vhelp/compiler/help_dump.hh"

#include "vhelp/engine/help_engine.hh"

namespace vhelp {

// Opens the help file with a local engine and follows the topic chain from the first handle until
// the engine returns 0, printing as it goes. Each topic is loaded into a fresh buffer, its lines
// are taken by number from 1, and its hotspots are printed under their line. An unreadable topic
// makes the result false but does not stop the walk.
bool dump_help_file(const std::string& path, std::ostream& out) {
    HelpEngine engine;
    ContextHandle first = engine.help_open(path);
    if (is_open_error(first)) {
        out << path << ": does not open as a help file (error " << first << ")\n";
        return false;
    }
    bool ok = true;
    int number = 0;
    for (ContextHandle h = first; h != 0; h = engine.help_next_topic(h, +1), ++number) {
        out << "== topic " << number << ": " << engine.help_context_name(h).value_or("?") << "\n";
        TopicBuffer b;
        if (!engine.help_load_topic(h, b)) {
            out << "   (cannot be read)\n";
            ok = false;
            continue;
        }
        b.hide = 0xFF;   // show the control lines too
        int lines = help_line_count(b);
        for (int n = 1; n <= lines; ++n) {
            std::string_view text = help_line_text(b, *help_line(n, b));
            if (!text.empty() && static_cast<uint8_t>(text[0]) == b.control && b.kind == kKindIndexed) {
                // The min keeps substr in range for a line holding just the control character; it
                // prints as "[ ] ".
                out << "[" << (text.size() > 1 ? text[1] : ' ') << "] " << text.substr(std::min<size_t>(2, text.size())) << "\n";
                continue;
            }
            out << text << "\n";
            Hotspot spot;
            spot.line = n;
            spot.start = 0;
            while (help_next_hotspot(0, b, spot) && spot.line == n) {
                out << "  -> " << spot.start << "-" << spot.end << " ";
                if (!spot.target.empty() && spot.target[0] == 0) {
                    ContextHandle to = engine.help_find_context(spot.target, first);
                    // Without a '!' find gives npos, and npos + 1 wraps to 0, so the whole name is
                    // printed.
                    std::string name = engine.help_context_name(to).value_or("?");
                    out << "#" << handle_low(to) << " " << name.substr(name.find('!') + 1) << "\n";
                } else {
                    out << spot.target << "\n";
                }
                // Searching on from past the end keeps the same hotspot from being found again.
                spot.start = spot.end + 1;
            }
        }
    }
    return ok;
}

}  // namespace vhelp
