// Reordering a run of lines by a permutation.
#include "editor/core/line_order.hh"

#include <vector>

#include "editor/core/line_ops.hh"

namespace virno {

// Collects the run's node pointers in one walk along the links, then picks them in the new order
// and leaves all relinking to sort_lines.
int reorder_lines(LineNumber first, std::span<const uint32_t> order) {
    if (order.size() < 2) return 0;
    std::vector<LineNode*> old_nodes(order.size());
    LineNode* node = line_node_at(first);
    for (LineNode*& n : old_nodes) {
        n = node;
        node = node->next();
    }
    std::vector<LineNode*> nodes(order.size());
    // With order {2, 0, 1}, old nodes A, B, C become C, A, B.
    for (size_t i = 0; i < order.size(); ++i) nodes[i] = old_nodes[order[i]];
    return sort_lines(first, nodes, std::vector<uint32_t>(order.begin(), order.end()));
}

}  // namespace virno
