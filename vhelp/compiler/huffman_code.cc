// Huffman code construction: a min-heap merge, then a preorder walk that lays the
// tree out with the 1-branch following its parent and the 0-branch by byte offset.
#include "vhelp/compiler/huffman_code.hh"

#include <queue>
#include <tuple>

#include "vhelp/engine/help_format.hh"

namespace vhelp {
namespace {

struct Node {
    uint64_t weight;
    int one = -1;     // child taken on a 1 bit
    int zero = -1;    // child taken on a 0 bit
    int symbol = -1;  // leaf byte
};

void lay_out(const std::vector<Node>& nodes, int n, std::vector<uint16_t>& tree) {
    const Node& node = nodes[n];
    if (node.symbol >= 0) {
        tree.push_back(static_cast<uint16_t>(kLeafBit | node.symbol));
        return;
    }
    size_t at = tree.size();
    tree.push_back(0);
    lay_out(nodes, node.one, tree);
    tree[at] = static_cast<uint16_t>(tree.size() * 2);   // byte offset of the 0-branch
    lay_out(nodes, node.zero, tree);
}

void assign(const std::vector<Node>& nodes, int n, std::vector<bool>& path, HuffmanCode& code) {
    const Node& node = nodes[n];
    if (node.symbol >= 0) {
        code.codes[node.symbol] = path;
        return;
    }
    path.push_back(true);
    assign(nodes, node.one, path, code);
    path.back() = false;
    assign(nodes, node.zero, path, code);
    path.pop_back();
}

}  // namespace

HuffmanCode build_huffman_code(const std::array<uint64_t, 256>& frequency) {
    std::vector<Node> nodes;
    for (int b = 0; b < 256; ++b)
        if (frequency[b] > 0) nodes.push_back({frequency[b], -1, -1, b});
    // A lone symbol (or none) still needs a 1-bit code: pad with unused bytes.
    for (int b = 0; nodes.size() < 2; ++b)
        if (frequency[b] == 0) nodes.push_back({0, -1, -1, b});

    using Item = std::tuple<uint64_t, int>;   // weight, node; ties broken by node index
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) heap.emplace(nodes[i].weight, i);
    while (heap.size() > 1) {
        auto [wa, a] = heap.top();
        heap.pop();
        auto [wb, b] = heap.top();
        heap.pop();
        nodes.push_back({wa + wb, a, b, -1});
        heap.emplace(wa + wb, static_cast<int>(nodes.size()) - 1);
    }
    int root = std::get<1>(heap.top());

    HuffmanCode code;
    lay_out(nodes, root, code.tree);
    std::vector<bool> path;
    assign(nodes, root, path, code);
    return code;
}

void BitWriter::put(const std::vector<bool>& bits) {
    for (bool bit : bits) {
        m_byte = static_cast<uint8_t>((m_byte << 1) | (bit ? 1 : 0));
        if (++m_used == 8) {
            m_out.push_back(m_byte);
            m_byte = 0;
            m_used = 0;
        }
    }
}

void BitWriter::flush() {
    if (m_used == 0) return;
    m_out.push_back(static_cast<uint8_t>(m_byte << (8 - m_used)));
    m_byte = 0;
    m_used = 0;
}

}  // namespace vhelp
