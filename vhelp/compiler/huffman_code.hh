// A Huffman code over byte values and its tree in the help file's node layout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vhelp {

struct HuffmanCode {
    std::vector<uint16_t> tree;                   // nodes, root first (help file layout)
    std::array<std::vector<bool>, 256> codes;     // bits of each byte value, first bit first
};

// Builds the code for the given byte frequencies. Bytes with frequency 0 get no
// code; at least two leaves are always made so that every symbol costs a bit.
HuffmanCode build_huffman_code(const std::array<uint64_t, 256>& frequency);

// Appends bits to a byte string, most significant bit of each byte first.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void put(const std::vector<bool>& bits);
    void flush();   // pads the last byte with 0 bits

private:
    std::vector<uint8_t>& m_out;
    uint8_t m_byte = 0;
    int m_used = 0;
};

}  // namespace vhelp
