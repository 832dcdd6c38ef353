// libFuzzer target: any bytes as a help source. What compiles must read back through
// the engine line for line, attribute for attribute; anything else is a fault.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vhelp/compiler/help_source.hh"
#include "vhelp/compiler/help_writer.hh"
#include "vhelp/engine/help_engine.hh"

namespace {

// Feeds arbitrary bytes to the source parser and, when they compile, reads the database back
// through the engine and compares it with the parsed source. Sources with errors end the run
// quietly; any mismatch after that aborts, which the fuzzer records as a crash. Unlike assert(),
// this test stays active when NDEBUG is defined.
void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vhelp::HelpSource source;
    vhelp::parse_help_source("fuzz.vhs", std::string(reinterpret_cast<const char*>(data), size), source);
    vhelp::check_help_references(source);
    if (!source.errors.empty()) return 0;
    std::vector<uint8_t> db = vhelp::build_help_database(source, vhelp::WriteOptions{"F.HLP"});
    // The writer can add errors of its own, so the list is checked again after the build.
    if (!source.errors.empty()) return 0;

    // The engine needs a path, so the database goes into an anonymous memory file reached through
    // /proc/self/fd, which avoids touching the disk on every input.
    int fd = memfd_create("vhelp-source-fuzz", 0);
    if (fd < 0) return 0;
    check(write(fd, db.data(), db.size()) == static_cast<ssize_t>(db.size()));
    vhelp::HelpEngine engine;
    vhelp::ContextHandle first = engine.help_open("/proc/self/fd/" + std::to_string(fd));
    check(!vhelp::is_open_error(first));
    const uint8_t table[8] = {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
    std::vector<uint8_t> cells(600);
    for (size_t t = 0; t < source.topics.size(); ++t) {
        const auto& st = source.topics[t];
        vhelp::TopicBuffer b;
        check(engine.help_load_topic(vhelp::make_handle(vhelp::handle_file(first), vhelp::kTopicBit | t), b));
        check(vhelp::help_line_count(b) == static_cast<int>(st.lines.size()));
        for (size_t l = 0; l < st.lines.size(); ++l) {
            const auto& line = st.lines[l];
            // Control lines are hidden in a freshly loaded topic, so text lines count from 1.
            int n = static_cast<int>(l) + 1;
            check(vhelp::help_line_text(b, *vhelp::help_line(n, b)) == line.text);
            check(vhelp::help_line_cells(n, 300, cells, b, table) == static_cast<int>(2 * line.text.size()));
            for (size_t i = 0; i < line.text.size(); ++i) check(cells[2 * i + 1] == table[line.attrs[i]]);
        }
    }
    close(fd);
    return 0;
}
