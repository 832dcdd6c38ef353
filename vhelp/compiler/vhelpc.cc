// vhelpc: compiles help sources into a compressed help database.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "vhelp/compiler/help_dump.hh"
#include "vhelp/compiler/help_source.hh"
#include "vhelp/compiler/help_writer.hh"
#include "vhelp/compiler/vhelpc_usage.hh"

#ifndef VHELP_VERSION
#define VHELP_VERSION "5.0"
#endif

namespace {

const char* const kUsage = vhelp::kUsageText;

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file makes the insertion set the fail bit of s, not of in, so it still reads
    // successfully as empty text.
    if (in.bad()) return false;
    text = s.str();
    return true;
}

// Writes beside the target and renames, so a failed run never leaves half a database.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file is in the target's directory, so the rename stays within one file system.
    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // can also report a failure of buffered data.
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        // remove may change errno, and main still prints the cause of the failure.
        int saved = errno;
        std::remove(temp.c_str());
        errno = saved;
    }
    return ok;
}

}  // namespace

// Exit status is 0 on success, 1 when a file or the source fails, and 2 for wrong usage.
int main(int argc, char** argv) {
    std::string out = "VREF50.HLP";
    std::vector<std::string> files;
    bool verbose = false;
    // Recognised only as the first argument; later it counts as an unknown option.
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        std::cout << "vhelpc " << VHELP_VERSION << "\n";
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "-d") {
            // The database must be the last argument: in "vhelpc -d A.HLP" argc is 3 and i is 1.
            if (i + 2 != argc) {
                std::cerr << "vhelpc: -d needs one database\n" << kUsage;
                return 2;
            }
            return vhelp::dump_help_file(argv[i + 1], std::cout) ? 0 : 1;
        }
        if (a == "-v") {
            verbose = true;
        } else if (a == "-o") {
            if (++i >= argc) {
                std::cerr << "vhelpc: -o needs a file name\n" << kUsage;
                return 2;
            }
            out = argv[i];
        } else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "vhelpc: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    // The files share one source, so the reference check and the build see them together.
    vhelp::HelpSource source;
    for (const std::string& f : files) {
        std::string text;
        if (!read_file(f, text)) {
            std::cerr << "vhelpc: " << f << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        vhelp::parse_help_source(f, text, source);
    }
    vhelp::check_help_references(source);
    vhelp::WriteOptions options;
    // Only the base name goes into the header, because help_open compares base names.
    options.internal_name = base_name(out);
    vhelp::WriteStats stats;
    std::vector<uint8_t> db = vhelp::build_help_database(source, options, &stats);
    // Errors of parsing, reference checks and the build are reported together, and an existing
    // output file is left as it was.
    if (!source.errors.empty()) {
        for (const auto& e : source.errors) {
            std::cerr << e.place.file;
            if (e.place.line > 0) std::cerr << ":" << e.place.line;
            std::cerr << ": " << e.message << "\n";
        }
        std::cerr << "vhelpc: " << source.errors.size() << " error(s); " << out << " not written\n";
        return 1;
    }
    if (!write_file(out, db)) {
        std::cerr << "vhelpc: " << out << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    if (verbose)
        std::cerr << out << ": " << db.size() << " bytes; " << stats.topics << " topics, " << stats.expanded
                  << " bytes expanded, " << stats.coded << " after " << stats.keywords << " keywords and run codes, "
                  << stats.stored << " Huffman coded; sections " << stats.sections << " bytes\n";
    return 0;
}
