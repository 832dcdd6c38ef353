// Reordering a run of lines by relinking their nodes.
#include "editor/core/line_order.hh"

#include <vector>

#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"

namespace virno {
namespace {

LineOrderHooks g_hooks;

// The node now at `number` when it lies in the run, else the one kept.
LineNode* node_after(LineNumber number, LineNode* kept, LineNumber first, const std::vector<LineNode*>& nodes) {
    if (number < first || number >= first + static_cast<LineNumber>(nodes.size())) return kept;
    return nodes[static_cast<size_t>(number - first)];
}

void retarget(ViewRecord& v, LineNumber first, const std::vector<LineNode*>& nodes) {
    v.current_node = node_after(v.current, v.current_node, first, nodes);
    v.range_top_node = node_after(v.range_top, v.range_top_node, first, nodes);
    v.range_bottom_node = node_after(v.range_bottom, v.range_bottom_node, first, nodes);
}

}  // namespace

LineOrderHooks& line_order_hooks() { return g_hooks; }

int reorder_lines(LineNumber first, std::span<const uint32_t> order) {
    if (order.size() < 2) return 0;
    FileRecord& f = current_file();
    if (g_hooks.record_reorder)
        if (int err = g_hooks.record_reorder(f, first, order)) return err;
    std::vector<LineNode*> old_nodes(order.size());
    LineNode* node = line_node_at(first);
    for (LineNode*& n : old_nodes) {
        n = node;
        node = node->next();
    }
    LineNode* before = old_nodes.front()->prev();
    LineNode* after = old_nodes.back()->next();
    std::vector<LineNode*> nodes(order.size());
    for (size_t i = 0; i < order.size(); ++i) nodes[i] = old_nodes[order[i]];
    LineNode* prev = before;
    for (LineNode* n : nodes) {
        prev->set_next(n);
        n->set_prev(prev);
        prev = n;
    }
    prev->set_next(after);
    after->set_prev(prev);

    retarget(current_view(), first, nodes);
    RingState& r = ring();
    for (int i = 0; i < r.window_count; ++i) {
        WindowRecord& w = r.windows[i];
        if (w.file != &f || !w.view) continue;
        w.contents_changed = true;
        if (w.view.get() != &current_view()) retarget(*w.view, first, nodes);
    }
    if (f.parked_view && f.parked_view.get() != &current_view()) retarget(*f.parked_view, first, nodes);
    for (LineAnchor* a = f.anchors; a; a = a->next) a->node = node_after(a->number, a->node, first, nodes);
    f.changed = true;
    r.file_changed = true;
    return 0;
}

}  // namespace virno
