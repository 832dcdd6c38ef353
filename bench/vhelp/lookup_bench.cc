// Help engine timings: context lookup of every topic name and expansion of every
// topic, against a hash-table lookup and zlib inflating the same topics (gzip -9).
//   lookup_bench DATABASE [GZ_DIR]   prints "WORK | ours | peer | ratio" lines
//   lookup_bench --count DATABASE N  looks every name up N times (for callgrind)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "vhelp/engine/help_engine.hh"

#if __has_include(<zlib.h>)
#include <zlib.h>
// Defined only when the header is found, so the program builds without zlib and then reports that
// peer as missing.
#define HAVE_ZLIB 1
#endif

using namespace vhelp;

namespace {

// Collects the context names once, then times lookup and expansion through the same ns_per_call,
// so that the engine and its peers are measured alike. Each timed piece of work adds its results
// into a sum and leaves it in sink. With --count no clock is read: the lookups simply run a fixed
// number of times.
std::vector<std::string> all_names(HelpEngine& e, ContextHandle first) {
    std::vector<std::string> names;
    const HelpFile* f = e.help_file(first);
    for (uint32_t n = 1; n <= f->header.context_count; ++n) {
        auto name = e.help_context_name(make_handle(handle_file(first), static_cast<uint16_t>(n)));
        // Drops everything up to the first '!', so "a.hlp!copy" becomes "copy". With no '!' find
        // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        if (name) names.push_back(name->substr(name->find('!') + 1));
    }
    return names;
}

// Nanoseconds per call of work (which does `per_round` calls), best of 5 runs of at least 0.1 s.
template <class F>
double ns_per_call(size_t per_round, F&& work) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        size_t rounds = 0;
        auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> spent{};
        // The test comes after the work, so rounds is at least 1 when it divides below.
        do {
            work();
            ++rounds;
            spent = std::chrono::steady_clock::now() - start;
        } while (spent.count() < 0.1);
        // With 500 calls a round, 10 rounds in 0.1 s give 0.1 * 1e9 / 5000 = 20000 ns a call. The
        // smallest figure is kept because other load on the machine tends to lengthen a run.
        best = std::min(best, spent.count() * 1e9 / static_cast<double>(rounds * per_round));
    }
    return best;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 may
    // be; hence the cast first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A store to a volatile must really happen, so the compiler cannot drop the sums as unused.
volatile uint64_t sink;

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--count") == 0) {
        HelpEngine e;
        ContextHandle first = e.help_open(argv[2]);
        if (is_open_error(first)) return 1;
        auto names = all_names(e, first);
        int n = std::atoi(argv[3]);
        uint64_t sum = 0;
        for (int i = 0; i < n; ++i)
            for (const auto& name : names) sum += e.help_unique(e.help_find_context(name, first));
        sink = sum;
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: lookup_bench DATABASE [GZ_DIR]\n");
        return 2;
    }
    HelpEngine e;
    ContextHandle first = e.help_open(argv[1]);
    if (is_open_error(first)) {
        std::fprintf(stderr, "lookup_bench: %s does not open (%u)\n", argv[1], first);
        return 1;
    }
    auto names = all_names(e, first);
    const size_t topics = e.help_file(first)->header.topic_count;

    double ours = ns_per_call(names.size(), [&] {
        uint64_t sum = 0;
        for (const auto& n : names) sum += e.help_unique(e.help_find_context(n, first));
        sink = sum;
    });
    std::unordered_map<std::string, size_t> table;
    // When two names differ only in case, emplace keeps the first, and both still find an entry.
    for (size_t i = 0; i < names.size(); ++i) table.emplace(lower(names[i]), i);
    double peer = ns_per_call(names.size(), [&] {
        uint64_t sum = 0;
        // The name is lowered on each lookup, so the peer pays for ignoring case too. The result
        // needs no check against end(), as every name was put in above.
        for (const auto& n : names) sum += table.find(lower(n))->second;
        sink = sum;
    });
    std::printf("topic lookup, %zu names (ns each; limit 1 ms) | ours %.0f ns | peer (hash table) %.0f ns | ratio %.2f\n",
                names.size(), ours, peer, ours / peer);
    std::printf("topic lookup against the 1 ms limit | ours %.0f ns | limit 1000000 ns | ratio %.5f\n", ours,
                ours / 1e6);

    TopicBuffer buf;
    double expand = ns_per_call(topics, [&] {
        uint64_t sum = 0;
        for (size_t t = 0; t < topics; ++t) {
            // Topic numbers count from 0 and carry kTopicBit, unlike the context numbers in
            // all_names, which start at 1.
            e.help_load_topic(make_handle(handle_file(first), static_cast<uint16_t>(kTopicBit | t)), buf);
            sum += buf.text.size();
        }
        sink = sum;
    });
#ifdef HAVE_ZLIB
    if (argc >= 3) {
        std::vector<std::vector<uint8_t>> gz;
        for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
            std::ifstream in(entry.path(), std::ios::binary);
            gz.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // One buffer serves every topic; inflate is called once for each, so a topic must fit in
        // these 1048576 bytes to be expanded whole.
        std::vector<uint8_t> out(1 << 20);
        double inflate_ns = ns_per_call(gz.size(), [&] {
            uint64_t sum = 0;
            for (auto& g : gz) {
                z_stream z{};
                // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead
                // of its own.
                inflateInit2(&z, 16 + MAX_WBITS);
                z.next_in = g.data();
                z.avail_in = static_cast<uInt>(g.size());
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                inflate(&z, Z_FINISH);
                sum += z.total_out;
                inflateEnd(&z);
            }
            sink = sum;
        });
        std::printf("topic read and expansion, %zu topics (ns each) | ours %.0f ns | peer (zlib, gzip -9 per topic) %.0f ns | ratio %.2f\n",
                    topics, expand, inflate_ns, expand / inflate_ns);
        return 0;
    }
#endif
    std::printf("topic read and expansion, %zu topics (ns each) | ours %.0f ns | peer (zlib) missing | ratio -\n",
                topics, expand);
    return 0;
}
