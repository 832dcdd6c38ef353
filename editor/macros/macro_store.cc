// The in-storage macros, the key definitions' compiled texts and the running table.
#include "editor/macros/macro_store.hh"

#include <algorithm>
#include <cctype>

#include "editor/macros/macro_state.hh"
#include "editor/macros/rexx_interface.hh"

namespace virno {

// A run passes this object's address as the identity of its REXX text, and a later text may be
// allocated at the same address, so the address has to be forgotten before the memory goes.
StoredMacro::~StoredMacro() { rexx_forget(this); }

bool is_rexx_text(std::string_view source) {
    const size_t b = source.find_first_not_of(" \t\f");
    return b != std::string_view::npos && source.substr(b, 2) == "/*";
}

int compile_macro(std::string_view source, bool single_line, MacroHandle& out, int* bad_line) {
    auto m = std::make_shared<StoredMacro>();
    m->source.assign(source);
    const int error = single_line ? m->text.load_single(source) : m->text.load(source, bad_line);
    if (error) return error;
    if (single_line && bad_line) *bad_line = 1;
    if (is_rexx_text(source)) m->flags |= kMacroRexx;
    // Reached only when the text loaded, so on an error `out` still holds what the caller had in
    // it.
    out = std::move(m);
    return 0;
}

std::string macro_name_key(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

namespace {

// The iterator points into the live list: any insert or erase there makes it stale, so look the
// name up again after a change.
std::vector<NamedMacro>::iterator find_entry(std::string_view name) {
    std::vector<NamedMacro>& list = macro_state().store.macros;
    const std::string key = macro_name_key(name);
    return std::find_if(list.begin(), list.end(), [&](const NamedMacro& m) { return m.name == key; });
}

// Both tables grow together, so a size check on one holds for the other. With 3 slots, entry 5
// makes 6, the new ones null and unmarked. A negative entry adds nothing, and callers that index
// afterwards must not pass one.
void ensure_key_slots(int entry) {
    MacroStore& s = macro_state().store;
    if (entry >= 0 && static_cast<size_t>(entry) >= s.key_texts.size()) {
        s.key_texts.resize(static_cast<size_t>(entry) + 1);
        s.key_debug.resize(static_cast<size_t>(entry) + 1);
    }
}

}  // namespace

MacroHandle find_stored_macro(std::string_view name) {
    std::vector<NamedMacro>& list = macro_state().store.macros;
    auto it = find_entry(name);
    if (it == list.end()) return nullptr;
    // Every lookup that finds a macro moves it to the front.
    std::rotate(list.begin(), it, it + 1);
    // The others keep their order: finding C in A, B, C leaves C, A, B.
    return list.front().macro;
}

bool stored_macro_exists(std::string_view name) { return find_entry(name) != macro_state().store.macros.end(); }

void put_stored_macro(std::string_view name, MacroHandle macro) {
    std::vector<NamedMacro>& list = macro_state().store.macros;
    auto it = find_entry(name);
    // Erasing first keeps each name in the list once. A run of the old text goes on, since its row
    // in the running table holds its own reference.
    if (it != list.end()) list.erase(it);
    list.insert(list.begin(), NamedMacro{macro_name_key(name), std::move(macro)});
}

bool remove_stored_macro(std::string_view name) {
    std::vector<NamedMacro>& list = macro_state().store.macros;
    auto it = find_entry(name);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

int key_macro(int entry, const std::string& source, MacroHandle& out) {
    ensure_key_slots(entry);
    MacroHandle& slot = macro_state().store.key_texts[static_cast<size_t>(entry)];
    // The slot remembers the source it was made from, so a changed definition is noticed here even
    // if nobody called forget_key_macro. When compiling fails, the slot keeps its older text,
    // which still differs from the new source, and the next call tries again.
    if (!slot || slot->source != source) {
        MacroHandle made;
        const bool single = source.find('\n') == std::string::npos;
        if (int error = compile_macro(source, single, made)) return error;
        slot = std::move(made);
    }
    out = slot;
    return 0;
}

bool key_debug_mark(int entry) {
    const MacroStore& s = macro_state().store;
    // Reading a mark does not grow the tables; an entry beyond them is simply unmarked.
    return entry >= 0 && static_cast<size_t>(entry) < s.key_debug.size() && s.key_debug[static_cast<size_t>(entry)];
}

void set_key_debug_mark(int entry, bool on) {
    ensure_key_slots(entry);
    macro_state().store.key_debug[static_cast<size_t>(entry)] = on;
}

void forget_key_macro(int entry) {
    MacroStore& s = macro_state().store;
    if (entry < 0 || static_cast<size_t>(entry) >= s.key_texts.size()) return;
    s.key_texts[static_cast<size_t>(entry)].reset();
    s.key_debug[static_cast<size_t>(entry)] = 0;
}

}  // namespace virno
