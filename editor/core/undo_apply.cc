// Replaying the records of an UNDO level, newest first, through the line store;
// each applied record leaves its inverse in a new list, so that the level can
// be replayed the other way.
#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "editor/core/error_numbers.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/ring.hh"
#include "editor/core/undo_log.hh"
#include "editor/core/undo_records.hh"

namespace virno {

int undo_apply_records(const std::vector<uint8_t>& records, std::vector<uint8_t>& inverse, size_t& inverse_last,
                       UndoCounts& counts);

namespace {

using undo::Buffer;
using undo::Reader;

// The state of an inverse list before one record went in: a change that then
// fails takes its record out again (a merged record gets its count back).
class Mark {
public:
    explicit Mark(Buffer b) : b_(b), size_(b.bytes.size()), last_(b.last) {
        // A merge changes only the count near the start of the newest record.
        if (last_ != SIZE_MAX)
            tail_.assign(b.bytes.begin() + static_cast<ptrdiff_t>(last_),
                         b.bytes.begin() + static_cast<ptrdiff_t>(std::min(size_, last_ + 16)));
    }
    int keep_if_done(int err) {
        if (err) {
            b_.bytes.resize(size_);
            if (last_ != SIZE_MAX) std::copy(tail_.begin(), tail_.end(), b_.bytes.begin() + static_cast<ptrdiff_t>(last_));
            b_.last = last_;
        }
        return err;
    }

private:
    Buffer b_;
    size_t size_, last_;
    std::vector<uint8_t> tail_;
};

// The current line's full text.
std::string current_text() {
    const LineNode* node = current_view().current_node;
    std::string s(static_cast<size_t>(node->length()), '\0');
    node->expand_to(s.data());
    return s;
}

// True when line n exists and is now current.
bool go_to(LineNumber n) {
    if (n < 1 || n > current_file().lines) return false;
    goto_line(n);
    return current_view().current == n;
}

int apply_added(Reader r, Buffer inv, UndoCounts& c) {
    LineNumber first = r.get<int32_t>();
    uint16_t count = r.get<uint16_t>();
    // Deleted from the last of the run up, so each record keeps its own number.
    for (int i = count - 1; i >= 0; --i) {
        if (!go_to(first + i)) return kErrInvalidRange;
        const LineNode& node = *current_view().current_node;
        // The names the deletion takes, each at its place once those before it went.
        uint32_t index = 0, gone = 0;
        for (const LineName& n : current_file().names) {
            if (n.number == first + i) undo::put_name(inv, UndoType::NameRemoved, {n.number, index - gone++}, {}, n.name);
            ++index;
        }
        Mark mark(inv);
        undo::put_deleted(inv, first + i, node);
        if (int err = mark.keep_if_done(delete_line())) return err;
        ++c.lines;
    }
    return 0;
}

int apply_deleted(Reader r, Buffer inv, UndoCounts& c) {
    LineNumber line = r.get<int32_t>();
    int level = r.get<uint8_t>();
    uint8_t flags = r.get<uint8_t>();
    uint16_t len = r.get<uint16_t>();
    std::string text;
    if (flags & 0x80) {
        int blanks = r.get<uint8_t>();
        text.assign(static_cast<size_t>(blanks), ' ');
        text.append(r.bytes(len - 1u));
    } else {
        text.assign(r.bytes(len));
    }
    if (line < 1 || line > current_file().lines + 1) return kErrInvalidRange;
    goto_line(line - 1);
    Mark mark(inv);
    undo::put_added(inv, line);
    if (int err = mark.keep_if_done(insert_line_exact(text, level, flags & kLineOwnFlags))) return err;
    if (level != 0) current_file().no_selection_levels = false;
    ++c.lines;
    return 0;
}

int apply_changed(Reader r, Buffer inv, UndoCounts& c) {
    LineNumber line = r.get<int32_t>();
    uint8_t flags = r.get<uint8_t>();
    size_t pre = r.get<uint16_t>();
    size_t new_len = r.get<uint16_t>();
    size_t old_len = r.get<uint16_t>();
    std::string_view old_part = r.bytes(old_len);
    if (!go_to(line)) return kErrInvalidRange;
    std::string now = current_text();
    if (pre + new_len > now.size()) return kErrInvalidRange;
    std::string then = now.substr(0, pre);
    then.append(old_part);
    then.append(now, pre + new_len);
    Mark mark(inv);
    undo::put_changed(inv, line, current_view().current_node->flags(), now, then);
    if (int err = mark.keep_if_done(replace_line_exact(then, flags))) return err;
    ++c.lines;
    return 0;
}

int apply_range(UndoType type, Reader r, Buffer inv, UndoCounts& c) {
    LineNumber first = r.get<int32_t>();
    uint16_t count = r.get<uint16_t>();
    uint8_t old_value = r.get<uint8_t>();
    for (int i = 0; i < count; ++i) {
        if (!go_to(first + i)) return kErrInvalidRange;
        Mark mark(inv);
        if (type == UndoType::LevelsChanged) {
            undo::put_range(inv, type, first + i, static_cast<uint8_t>(get_level()), old_value);
            if (int err = mark.keep_if_done(set_level(old_value))) return err;
            ++c.levels;
        } else {
            undo::put_range(inv, type, first + i, get_line_flags(), old_value);
            if (int err = mark.keep_if_done(set_line_flags(old_value))) return err;
            ++c.flags;
        }
    }
    return 0;
}

int apply_name(UndoType type, Reader r, Buffer inv, UndoCounts& c) {
    undo::NameRef a, b;
    a.line = r.get<int32_t>();
    a.index = r.get<uint32_t>();
    b.line = r.get<int32_t>();
    b.index = r.get<uint32_t>();
    std::string name(r.bytes(r.get<uint16_t>()));
    auto& names = current_file().names;
    auto entry_at = [&](uint32_t i) { return i < names.size() && names[i].name == name; };
    switch (type) {
    case UndoType::NameRemoved:   // put it back where it was
        if (a.index > names.size()) return kErrLineNameNotFound;
        undo::put_name(inv, UndoType::NameSet, a, {}, name);
        names.insert(names.begin() + a.index, LineName{a.line, name});
        break;
    case UndoType::NameSet:       // take it out again
        if (!entry_at(a.index)) return kErrLineNameNotFound;
        undo::put_name(inv, UndoType::NameRemoved, {names[a.index].number, a.index}, {}, name);
        names.erase(names.begin() + a.index);
        break;
    default: {                    // moved from a to b: back to a
        if (!entry_at(b.index) || a.index >= names.size()) return kErrLineNameNotFound;
        undo::put_name(inv, UndoType::NameMoved, b, a, name);
        names.erase(names.begin() + b.index);
        names.insert(names.begin() + a.index, LineName{a.line, name});
        break;
    }
    }
    ++c.names;
    return 0;
}

int apply_sort(Reader r, Buffer inv, UndoCounts& c) {
    LineNumber first = r.get<int32_t>();
    size_t count = r.get<uint16_t>();
    if (first < 1 || first + static_cast<LineNumber>(count) - 1 > current_file().lines) return kErrInvalidRange;
    std::vector<LineNode*> now(count), then(count);
    LineNode* node = line_node_at(first);
    for (size_t i = 0; i < count; ++i, node = node->next()) now[i] = node;
    // The line now at i came from position earlier[i]; the inverse says where
    // each line of the old order is now.
    std::vector<uint32_t> back(count);
    for (size_t i = 0; i < count; ++i) {
        uint16_t e = r.get<uint16_t>();
        if (e >= count) return kErrInvalidRange;
        then[e] = now[i];
        back[e] = static_cast<uint32_t>(i);
    }
    Mark mark(inv);
    undo::put_sort(inv, first, back);
    if (int err = mark.keep_if_done(sort_lines(first, then, back))) return err;
    ++c.sorts;
    return 0;
}

int apply_one(const uint8_t* rec, Buffer inv, UndoCounts& c) {
    auto type = static_cast<UndoType>(rec[0]);
    Reader r{rec + 1};
    switch (type) {
    case UndoType::LinesAdded: return apply_added(r, inv, c);
    case UndoType::LineDeleted: return apply_deleted(r, inv, c);
    case UndoType::LineChanged: return apply_changed(r, inv, c);
    case UndoType::LevelsChanged:
    case UndoType::FlagsChanged: return apply_range(type, r, inv, c);
    case UndoType::NameRemoved:
    case UndoType::NameSet:
    case UndoType::NameMoved: return apply_name(type, r, inv, c);
    case UndoType::Sort: return apply_sort(r, inv, c);
    }
    return kErrInvalidRange;
}

}  // namespace

// Applies `records` newest first; the inverses go into `inverse` in the order
// applied, so that replaying `inverse` from its end goes back. Returns 0 or
// the error that stopped it (30 for lack of memory).
int undo_apply_records(const std::vector<uint8_t>& records, std::vector<uint8_t>& inverse, size_t& inverse_last,
                       UndoCounts& counts) {
    std::vector<size_t> offs = undo::record_offsets(records);
    Buffer inv{inverse, inverse_last};
    try {
        for (size_t i = offs.size(); i-- > 0;)
            if (int err = apply_one(records.data() + offs[i], inv, counts)) return err;
    } catch (const std::bad_alloc&) {
        return kErrFsaMemoryFull;
    }
    return 0;
}

}  // namespace virno
