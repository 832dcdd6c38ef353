// Layout of a compressed help file: header fields, sections, expansion codes and
// control-line letters, shared by the engine that reads it and vhelpc that writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vhelp {

// Header (70 bytes at the start of every compressed help file, little-endian).
inline constexpr uint16_t kMagicLN = 0x4E4C;       // the bytes "LN"
inline constexpr uint16_t kMagicAlt = 0x928B;      // older magic, no version limit
inline constexpr uint16_t kMaxVersion = 2;         // newest version we read (with "LN")
inline constexpr size_t kHeaderSize = 70;
inline constexpr size_t kOffMagic = 0;
inline constexpr size_t kOffVersion = 2;
inline constexpr size_t kOffFlags = 4;             // bit 0: context strings compare exactly
inline constexpr size_t kOffControl = 6;           // low byte: control character
inline constexpr size_t kOffTopicCount = 8;
inline constexpr size_t kOffContextCount = 10;
inline constexpr size_t kOffContextBase = 14;
inline constexpr size_t kOffInternalName = 16;
inline constexpr size_t kInternalNameSize = 18;    // NUL-terminated
inline constexpr size_t kOffSections = 34;         // 9 offsets of 32 bits
inline constexpr int kSectionCount = 9;
inline constexpr uint16_t kFlagCaseSensitive = 0x0001;

// Sections (offset 0 = absent; section 8's offset is the help file's total size).
enum Section : int {
    kSecTopicIndex = 0,   // topic count + 1 offsets of 32 bits
    kSecContexts = 1,     // NUL-terminated context strings
    kSecContextMap = 2,   // one 16-bit topic number per context string
    kSecKeywords = 3,     // {length byte L, L bytes} per keyword
    kSecHuffman = 4,      // 16-bit tree nodes, root first
    kSecEnd = 8,
};
inline constexpr size_t kMaxKeywords = 1024;

// Huffman tree node: bit 15 set = leaf with the byte in the low half; otherwise
// bit 1 goes to the following node, bit 0 to the node at this byte offset.
inline constexpr uint16_t kLeafBit = 0x8000;

// Expansion codes in the decoded byte stream.
inline constexpr uint8_t kCodeKeyword = 0x10;        // 0x10-0x13: keyword (c-0x10)*256+b1
inline constexpr uint8_t kCodeKeywordBlank = 0x14;   // 0x14-0x17: the same, then a blank
inline constexpr uint8_t kCodeBlanks = 0x18;         // b1 blanks
inline constexpr uint8_t kCodeRun = 0x19;            // b2 copies of b1
inline constexpr uint8_t kCodeEscape = 0x1A;         // b1 itself
inline constexpr uint8_t kCodeFirst = 0x10;
inline constexpr uint8_t kCodeLast = 0x1A;

// Expanded topic lines: {L, L-1 text bytes, W (16 bits), attribute runs, 0xFF,
// hotspots {start, end, target}} with L 0 ending the topic.
inline constexpr uint8_t kRunsEnd = 0xFF;
inline constexpr size_t kMaxLineText = 254;          // L counts itself in one byte

// Attribute numbers of runs, as the viewer colours them.
inline constexpr uint8_t kAttrText = 0;
inline constexpr uint8_t kAttrHighlight = 1;
inline constexpr uint8_t kAttrDelimiter = 2;
inline constexpr uint8_t kAttrUnderline = 4;

// Control-line letters (the character after the control character).
inline constexpr char kCtlToc = 'c';       // context string of the table of contents
inline constexpr char kCtlPopup = 'g';     // shown in a message dialog
inline constexpr char kCtlList = 'i';      // cursor moves by lines, Enter selects
inline constexpr char kCtlTitle = 'n';     // title, at most 70 characters
inline constexpr char kCtlSeeAlso = 'r';   // context strings separated by commas
inline constexpr char kCtlFixed = 'z';     // number of fixed lines at the top
inline constexpr char kCtlPrev = '<';      // context string of the previous topic
inline constexpr char kCtlNext = '>';      // context string of the next topic
inline constexpr size_t kMaxTitle = 70;

// ContextHandle low word: a context number (from 1), or this bit and a topic.
inline constexpr uint16_t kTopicBit = 0x8000;

inline uint16_t get16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t get32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Context strings and control-line letters compare without ASCII case; bytes
// above 127 stay as they are, so the writer and the reader fold alike.
inline constexpr uint8_t fold_case(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c; }
inline std::string lower_ascii(std::string s) {
    for (char& c : s) c = static_cast<char>(fold_case(static_cast<uint8_t>(c)));
    return s;
}

}  // namespace vhelp
