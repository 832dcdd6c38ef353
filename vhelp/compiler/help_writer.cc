// Database writer: topic serialisation, keyword choice, run-length codes, the
// Huffman code over all topics, and the header with its sections.
#include "vhelp/compiler/help_writer.hh"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "vhelp/compiler/huffman_code.hh"
#include "vhelp/compiler/keyword_table.hh"
#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

// Appends the low 16 bits of v, low byte first. Higher bits are dropped, so build_help_database
// checks topic sizes and counts before it writes them.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void set16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

// Context number (from 1) of the first context with each lower-cased name.
std::unordered_map<std::string, uint32_t> context_numbers(const HelpSource& source) {
    std::unordered_map<std::string, uint32_t> numbers;
    // Counts duplicates too: ++n runs even when emplace rejects the name. A number therefore
    // equals the name's place in the contexts section; names a, A, b give a=1 and b=3.
    uint32_t n = 0;
    for (const SourceTopic& t : source.topics)
        for (const std::string& name : t.names) numbers.emplace(lower_ascii(name), ++n);
    return numbers;
}

// A line record is a length byte that counts itself, the text, then a block of attribute runs and
// links. The length has one byte, so text must stay within 254 bytes.
void append_line(std::vector<uint8_t>& out, const std::string& text, const std::vector<uint8_t>& attrs,
                 const std::vector<SourceLink>& links, const std::unordered_map<std::string, uint32_t>& numbers) {
    out.push_back(static_cast<uint8_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    // The block's size counts its own two bytes and is known only at the end, so space is reserved
    // here and filled by set16. For "ab" without attributes or links the block is 3 bytes: the
    // size and kRunsEnd.
    size_t block = out.size();
    put16(out, 0);
    // Runs cover the text from its start; a trailing run of plain text is left to
    // the rule that text after the runs has attribute 0.
    size_t shown = attrs.size();
    while (shown > 0 && attrs[shown - 1] == kAttrText) --shown;
    for (size_t i = 0; i < shown;) {
        // A run length is one byte, so longer runs are split: 300 equal attributes become runs of
        // 255 and 45.
        size_t j = i;
        while (j < shown && j - i < 255 && attrs[j] == attrs[i]) ++j;
        out.push_back(attrs[i]);
        out.push_back(static_cast<uint8_t>(j - i));
        i = j;
    }
    out.push_back(kRunsEnd);
    for (const SourceLink& link : links) {
        out.push_back(static_cast<uint8_t>(link.start));
        out.push_back(static_cast<uint8_t>(link.end));
        auto found = numbers.find(lower_ascii(link.target));
        // Local references go by number, found without a string compare; index
        // entries ("vndx...") and other help files must stay text for the viewer.
        bool by_text = found == numbers.end() || lower_ascii(link.target).starts_with("vndx");
        if (by_text) {
            out.insert(out.end(), link.target.begin(), link.target.end());
            out.push_back(0);
        } else {
            // The zero stands where a target string would begin and marks the next two bytes as a
            // context number. help_find_context turns these three bytes straight into a handle.
            out.push_back(0);
            put16(out, found->second);
        }
    }
    set16(out, block, static_cast<uint32_t>(out.size() - block));
}

// Applies keyword, blank-run, byte-run and escape codes to one expanded topic.
std::vector<uint8_t> encode_topic(const std::vector<uint8_t>& in, const KeywordTable& keywords) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < in.size();) {
        uint8_t c = in[i];
        if (auto k = keywords.match(in, i)) {
            // A blank after the keyword is folded into the code, which saves coding it separately;
            // KeywordTable::choose counts such uses apart for this reason.
            bool blank = k->end < in.size() && in[k->end] == ' ';
            // The number's high part is added to the code byte: keyword 300 gives the base code
            // plus 1, then 44.
            out.push_back(static_cast<uint8_t>((blank ? kCodeKeywordBlank : kCodeKeyword) + (k->number >> 8)));
            out.push_back(static_cast<uint8_t>(k->number & 0xFF));
            i = blank ? k->end + 1 : k->end;
            continue;
        }
        size_t run = 1;
        while (i + run < in.size() && run < 255 && in[i + run] == c) ++run;
        // A blank run costs two bytes and a byte run three, so they pay from 3 and 4 repeats on.
        // Shorter runs go out one byte at a time, and a keyword may still match at the next
        // position.
        if (c == ' ' && run >= 3) {
            out.push_back(kCodeBlanks);
            out.push_back(static_cast<uint8_t>(run));
            i += run;
        } else if (run >= 4) {
            out.push_back(kCodeRun);
            // The repeated byte needs no escape even in the code range, because the decoder takes
            // it as it is after kCodeRun.
            out.push_back(c);
            out.push_back(static_cast<uint8_t>(run));
            i += run;
        } else {
            if (c >= kCodeFirst && c <= kCodeLast) out.push_back(kCodeEscape);
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> expand_source_topic(const SourceTopic& topic, const HelpSource& source, uint8_t control) {
    // Numbers come from the whole source, since a link may name a context of another topic.
    auto numbers = context_numbers(source);
    std::vector<uint8_t> out;
    for (const SourceControl& c : topic.controls) {
        std::string text;
        text.push_back(static_cast<char>(control));
        text.push_back(c.letter);
        text += c.operand;   // the reader keeps this within a line's length
        append_line(out, text, {}, {}, numbers);
    }
    for (const SourceLine& l : topic.lines) append_line(out, l.text, l.attrs, l.links, numbers);
    // A zero length byte ends the topic; a line record has at least 1 there.
    out.push_back(0);
    return out;
}

std::vector<uint8_t> build_help_database(HelpSource& source, const WriteOptions& options, WriteStats* stats) {
    size_t context_count = 0;
    for (const SourceTopic& t : source.topics) context_count += t.names.size();
    SourcePlace whole{"(database)", 0};
    if (source.topics.empty()) source.errors.push_back({whole, "no topics"});
    // The low word of a handle holds either a context number or a topic number tagged with
    // kTopicBit, which leaves 32767 as the limit for both.
    if (source.topics.size() > 0x7FFF) source.errors.push_back({whole, "more than 32767 topics"});
    if (context_count > 0x7FFF) source.errors.push_back({whole, "more than 32767 topic names"});
    // Errors from reading the sources count here as well, so nothing is built from a source that
    // already failed.
    if (!source.errors.empty()) return {};

    std::vector<std::vector<uint8_t>> expanded;
    for (const SourceTopic& t : source.topics) {
        expanded.push_back(expand_source_topic(t, source, options.control));
        if (expanded.back().size() > 0xFFFF)
            source.errors.push_back({t.place, "topic longer than 65535 bytes once expanded"});
    }
    if (!source.errors.empty()) return {};

    KeywordTable table;
    // The choice needs the whole expanded text at once. With keywords off the table stays empty
    // and match finds nothing.
    if (options.keywords) table = KeywordTable::choose(expanded);
    const std::vector<std::string>& keywords = table.entries();

    std::vector<std::vector<uint8_t>> encoded;
    std::array<uint64_t, 256> frequency{};
    for (const auto& t : expanded) {
        encoded.push_back(encode_topic(t, table));
        // Counted after encoding, because these are the bytes that get Huffman codes. A byte
        // missing from the count may have no code.
        for (uint8_t b : encoded.back()) ++frequency[b];
    }

    // Zero-filled, so a section that is not written keeps offset 0, which the engine reads as
    // absent.
    std::vector<uint8_t> db(kHeaderSize, 0);
    set16(db, kOffMagic, kMagicLN);
    set16(db, kOffVersion, kMaxVersion);
    set16(db, kOffFlags, 0);
    set16(db, kOffControl, options.control);
    set16(db, kOffTopicCount, static_cast<uint32_t>(source.topics.size()));
    set16(db, kOffContextCount, static_cast<uint32_t>(context_count));
    // find_in_file adds this base to a name's position from 0, which gives the same numbers that
    // context_numbers put into links.
    set16(db, kOffContextBase, 1);
    // A name that leaves no room for a closing zero is left out whole; the engine then falls back
    // on the disk file name.
    if (options.internal_name.size() < kInternalNameSize)
        std::copy(options.internal_name.begin(), options.internal_name.end(), db.begin() + kOffInternalName);
    // Records the current end of db, so it must be called just before a section's bytes are added.
    auto section_here = [&](int i) { set32(db, kOffSections + 4 * i, static_cast<uint32_t>(db.size())); };

    HuffmanCode code;
    if (options.huffman) code = build_huffman_code(frequency);
    std::vector<uint32_t> topic_offsets;
    for (size_t t = 0; t < encoded.size(); ++t) {
        topic_offsets.push_back(static_cast<uint32_t>(db.size()));
        // This is the expanded length and is not Huffman coded. The decoder stops when it is
        // reached and so ignores the padding bits.
        put16(db, static_cast<uint32_t>(expanded[t].size()));
        if (options.huffman) {
            BitWriter bits(db);
            for (uint8_t b : encoded[t]) bits.put(code.codes[b]);
            // Each topic ends on a whole byte, so it can be read and decoded without its
            // neighbours.
            bits.flush();
        } else {
            db.insert(db.end(), encoded[t].begin(), encoded[t].end());
        }
    }
    // One extra offset closes the last topic: the end of topic t is entry t + 1.
    topic_offsets.push_back(static_cast<uint32_t>(db.size()));

    section_here(kSecTopicIndex);
    for (uint32_t off : topic_offsets)
        for (int i = 0; i < 4; ++i) db.push_back(static_cast<uint8_t>((off >> (8 * i)) & 0xFF));
    section_here(kSecContexts);
    for (const SourceTopic& t : source.topics)
        for (const std::string& name : t.names) {
            db.insert(db.end(), name.begin(), name.end());
            db.push_back(0);
        }
    section_here(kSecContextMap);
    for (size_t t = 0; t < source.topics.size(); ++t)
        for (size_t n = 0; n < source.topics[t].names.size(); ++n) put16(db, static_cast<uint32_t>(t));
    if (!keywords.empty()) {
        section_here(kSecKeywords);
        for (const std::string& k : keywords) {
            db.push_back(static_cast<uint8_t>(k.size()));
            db.insert(db.end(), k.begin(), k.end());
        }
    }
    if (options.huffman) {
        section_here(kSecHuffman);
        for (uint16_t node : code.tree) put16(db, node);
    }
    // The end offset is the size of the whole database; the engine looks there for an appended
    // help file.
    section_here(kSecEnd);
    if (stats) {
        stats->topics = expanded.size();
        for (size_t t = 0; t < expanded.size(); ++t) {
            // These two are summed onto what stats holds, so the caller passes a fresh WriteStats.
            stats->expanded += expanded[t].size();
            stats->coded += encoded[t].size();
        }
        stats->stored = topic_offsets.back() - kHeaderSize;
        stats->keywords = keywords.size();
        stats->sections = db.size() - topic_offsets.back();
    }
    return db;
}

}  // namespace vhelp
