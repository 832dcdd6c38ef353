// Key table entries, key names and the built-in key definitions.
#include "editor/input/key_table.hh"

#include <cctype>
#include <cstdio>

namespace virno {
namespace {

using platform::key_layout;

// One built-in definition. The key is written as find_key reads it, with an optional shift prefix:
// "c-f1" is Ctrl with f1.
struct BuiltinRow {
    const char* key;         // key name
    const char* definition;  // VEXX text
};

// The definitions every key starts with. c-x and a-x act in a directory
// listing only; they read the focus line back through DIRFILEID and give the
// name between double quotes, so that blanks or "(" in it stay part of it (a
// name holding a double quote is refused).
constexpr BuiltinRow builtins[] = {
    {"a-1", R"('point .a')"},
    {"a-2", R"('point .b')"},
    {"a-3", R"('point .c')"},
    {"a-4", R"('locate .a')"},
    {"a-5", R"('locate .b')"},
    {"a-6", R"('locate .c')"},
    {"a-=", R"('dup')"},
    {"a-w", R"('sos delword')"},
    {"c-r", R"('rightadjust')"},
    {"a-r", R"('recover')"},
    {"a-u", R"('reset block';'reset thighlight')"},
    {"a-o", R"('overlaybox')"},
    {"c-p", R"('sos lineadd lineadd parindent')"},
    {"c-a", R"('sos cursoradjust')"},
    {"a-a", R"('sos lineadd marginl')"},
    {"a-s", R"(if \command() then 'split aligned')"},
    {"a-d", R"('sos linedel')"},
    {"c-f", R"('flow';if \command() then 'sos marginl')"},
    {"a-f", R"(do forever;say 'Enter fill character';'readv key';if readv.2 \== '' then leave;end;'fill' readv.2)"},
    {"a-g", R"('delete block')"},
    {"a-j", R"(if \command() then 'join aligned')"},
    {"a-k", R"('copy block')"},
    {"c-l", R"('leftadjust')"},
    {"a-l", R"('mark line')"},
    {"a-z", R"('mark stream')"},
    {"c-x", R"(if \dir() then exit;if focustof() | focuseof() then ':0 1';if focustof() | focuseof() then exit;p = dirfileid.3();if p == '/' then 'emsg Already in root directory';else if pos('"', p) > 0 then 'emsg Invalid fileid:' p;else 'dir "'p'/.."')"},
    {"a-x", R"(if \dir() then exit;if focustof() | focuseof() then exit;if \command() then 'sos makecurr';f = dirfileid.1();if pos('"', f) > 0 then 'emsg Invalid fileid:' f;else if pos('<dir>', curline.3()) > 0 then 'dir "'f'"';else 'v "'f'" (nodefext')"},
    {"c-c", R"('center')"},
    {"a-c", R"('copy block';if rc = 0 then 'reset block')"},
    {"a-b", R"('mark box')"},
    {"a-m", R"('move block';if rc = 0 then 'reset block')"},
    {"f1", R"('vhelp')"},
    {"s-f1", R"('locate')"},
    {"c-f1", R"('undo')"},
    {"f2", R"('sos lineadd marginl')"},
    {"s-f2", R"('sos current')"},
    {"c-f2", R"('redo')"},
    {"f3", R"('quit')"},
    {"s-f3", R"('cmatch')"},
    {"f4", R"('sos tab')"},
    {"s-f4", R"('virno')"},
    {"f5", R"('sos makecurr')"},
    {"s-f5", R"('uppercase block')"},
    {"f6", R"('?')"},
    {"s-f6", R"('lowercase block')"},
    {"f7", R"('sos firstcol')"},
    {"s-f7", R"('shift left 1 block')"},
    {"f8", R"('dup')"},
    {"s-f8", R"('shift right 1 block')"},
    {"a-f8", R"('sos check')"},
    {"f9", R"('=')"},
    {"s-f9", R"('left half')"},
    {"a-f9", R"(do forever;'readv key';if readv.2 \== '' then leave;end;'text' readv.2)"},
    {"f10", R"('sos tabcmdf')"},
    {"s-f10", R"('right half')"},
    {"a-f10", R"('refresh')"},
    {"esc", R"('reset field')"},
    {"tab", R"(if prefix() then 'sos tabfieldf';else 'sos tab')"},
    {"s-tab", R"(if prefix() then 'sos tabfieldb';else 'sos tabb')"},
    {"bksp", R"('sos delback')"},
    {"c-bksp", R"('redo')"},
    {"a-bksp", R"('undo')"},
    {"enter", R"(if command() then 'sos execute';else if lineinp() then 'sos lineadd marginl';else do;'cursor down';if prefixleft() then 'sos prefix';else 'sos marginl';end)"},
    {"numenter", R"(if command() then 'sos execute';else if lineinp() then 'sos lineadd marginl';else do;'cursor down';if prefixleft() then 'sos prefix';else 'sos marginl';end)"},
    {"c-enter", R"(if inprefix() then 'sos doprefix leftedge';else 'sos doprefix prefix')"},
    {"c-numenter", R"(if inprefix() then 'sos doprefix leftedge';else 'sos doprefix prefix')"},
    {"home", R"('cursor cmdline';'sos doprefix')"},
    {"c-home", R"('sos topedge leftedge')"},
    {"curu", R"('cursor up')"},
    {"c-curu", R"('sos retrieveb')"},
    {"pgup", R"('backward')"},
    {"c-pgup", R"('top';'sos makecurr')"},
    {"curl", R"(if prefix() then 'cursor screen left';else 'cursor left')"},
    {"c-curl", R"('sos tabwordb')"},
    {"curr", R"(if prefix() then 'cursor screen right';else 'cursor right')"},
    {"c-curr", R"('sos tabword')"},
    {"end", R"('sos endchar')"},
    {"c-end", R"('sos delend')"},
    {"curd", R"('cursor down')"},
    {"c-curd", R"('sos retrievef')"},
    {"pgdn", R"('forward')"},
    {"c-pgdn", R"('bottom';'sos makecurr')"},
    {"ins", R"('insertmode toggle')"},
    {"del", R"('sos delchar')"},
    {"s-del", R"('text .')"},
    {"star", R"('text *')"},
    {"minus", R"('text -')"},
    {"plus", R"(if prefix() then do;if inprefix() then 'sos doprefix leftedge';else 'sos doprefix prefix';end;else 'text +')"},
    {"a-plus", R"(if display.1() = 1 & display.2() = 1 then 'display 0 *';else 'display 1 1';say 'Excluded line display toggled by Alt-Plus')"},
    {"space", R"('text  ')"},
    {"f11", R"('spltjoin')"},
    {"f12", R"('cursor home')"},
    {"slash", R"('text /')"},
    {"ascii", R"('text' d2c(arg(1)))"},
};

// Entries that type their character while undefined.
constexpr const char* typing_keys[] = {"s-del", "star", "minus", "plus"};

// Turns the rows into an array indexed by table entry, so that a definition is found without a
// search. Entries without a built-in stay null.
struct BuiltinIndex {
    std::array<const char*, key_entry_count> text{};
    BuiltinIndex() {
        for (const BuiltinRow& row : builtins) {
            int e = KeyTable::find_key(row.key);
            // A row whose key the layout lacks, or lacks in that shift state, is passed over. If
            // two rows named the same key, the later one would win.
            if (e >= 0) text[e] = row.definition;
        }
    }
};

const BuiltinIndex& builtin_index() {
    static const BuiltinIndex index;
    return index;
}

// Only `part` is folded to lower case, so `word` has to be given in lower case. "S", "sh" and
// "Shift" all match "shift"; an empty part or one longer than the word does not.
bool is_prefix_of(std::string_view part, std::string_view word) {
    if (part.empty() || part.size() > word.size()) return false;
    for (size_t i = 0; i < part.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(part[i])) != word[i]) return false;
    return true;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Fills the entries in an order that matters: codes from the layout, then the types_char flags,
// then the built-in texts, and last the typed_ cache, which is worked out from all three.
KeyTable::KeyTable() {
    auto layout = key_layout();
    for (int key = 0; key < platform::key_count; ++key) {
        for (int s = 0; s < 4; ++s) {
            KeyEntry& e = entries_[index(key, static_cast<KeyState>(s))];
            e.scan = layout[key].codes[s].scan;
            e.character = layout[key].codes[s].character;
        }
    }
    // The result of find_key is used as an index unchecked, so each name in typing_keys must exist
    // in the layout with a scan code.
    for (const char* name : typing_keys) entries_[find_key(name)].flags |= key_flags::types_char;
    const BuiltinIndex& b = builtin_index();
    for (int i = 0; i < key_entry_count; ++i) {
        if (b.text[i]) {
            entries_[i].definition = b.text[i];
            entries_[i].flags |= key_flags::defined | key_flags::builtin;
        }
    }
    // typed_ holds the result of typing_character for each entry, so that a typed key needs no
    // look at its definition. Whatever changes an entry's flags or definition must refresh its
    // slot, as define and undefine do.
    for (int i = 0; i < key_entry_count; ++i) typed_[static_cast<size_t>(i)] = static_cast<int16_t>(typing_character(i));
}

namespace {

// The entry of each scan code and character, and the first entry of each
// character whatever its scan code: the codes come from the key layout and
// never change, so the index is made once. -1 where no entry has them.
struct EventIndex {
    // Indexed by scan * 256 + character: scan 30 with character 97 is slot 30 * 256 + 97 = 7777.
    std::array<int16_t, 256 * 256> by_codes;
    std::array<int16_t, 256> by_character;
};

// Only the first call reads `entries`; later calls get the same index whichever table they pass.
// That holds because define and undefine leave the scan codes and characters alone.
const EventIndex& event_index(const std::array<KeyEntry, key_entry_count>& entries) {
    static const EventIndex index = [&] {
        EventIndex x;
        x.by_codes.fill(-1);
        x.by_character.fill(-1);
        // Backwards, so that the first entry with the codes is the one kept.
        for (int i = key_entry_count - 1; i >= 0; --i) {
            const KeyEntry& e = entries[static_cast<size_t>(i)];
            // Scan code 0 marks a key and shift state the layout does not have; find_event refuses
            // such events too.
            if (e.scan == 0) continue;
            x.by_codes[static_cast<size_t>(e.scan) * 256 + e.character] = static_cast<int16_t>(i);
            x.by_character[e.character] = static_cast<int16_t>(i);
        }
        return x;
    }();
    return index;
}

}  // namespace

// Looks for the exact pair of codes first, then for the character alone, so a character arriving
// with an unlisted scan code still finds a key that has it. Returns -1 when neither is known.
int KeyTable::find_event(const KeyEvent& raw) const {
    // 0xE0 with a scan code comes from the extra cursor keys: it is character 0.
    KeyEvent event = raw;
    if (event.character == 0xE0 && event.scan != 0) event.character = 0;
    if (event.scan == 0) return -1;
    const EventIndex& index = event_index(entries_);
    const int exact = index.by_codes[static_cast<size_t>(event.scan) * 256 + event.character];
    if (exact >= 0) return exact;
    // Character 0 is shared by keys that have no character, so it says nothing about which key was
    // pressed: without an exact match there is no entry.
    return event.character != 0 ? index.by_character[event.character] : -1;
}

// The entry must be in range; -1 from find_event has to be caught before this call, as key_name
// does.
std::string KeyTable::entry_name(int entry) {
    // Made once: every key that runs its definition is named.
    static const std::array<std::string, key_entry_count> names = [] {
        static const char* prefixes[4] = {"", "s-", "c-", "a-"};
        std::array<std::string, key_entry_count> n;
        // The remainder by 4 is the shift state, so `prefixes` must keep the order of KeyState: a
        // remainder of 2 gives "c-".
        for (int e = 0; e < key_entry_count; ++e) n[e] = std::string(prefixes[e % 4]) + key_layout()[key_of(e)].name;
        return n;
    }();
    return names[static_cast<size_t>(entry)];
}

// A key without an entry is named by its character code, such as "ASCII 200".
std::string KeyTable::key_name(const KeyEvent& event) const {
    int e = find_event(event);
    if (e >= 0) return entry_name(e);
    char buf[16];
    std::snprintf(buf, sizeof buf, "ASCII %d", event.character);
    return buf;
}

// Reads a key name in any case, with the shift prefix cut to any length: "c-f1", "Ctrl-F1" and
// "ct-f1" give the same entry. Returns -1 for an unknown prefix or key, and for a prefix with
// nothing after it.
int KeyTable::find_key(std::string_view name) {
    if (name.empty()) return -1;
    KeyState state = KeyState::plain;
    // A hyphen after the first character splits off the shift prefix, so
    // that "-" alone and "a--" (Alt and the minus key) stay keys.
    size_t hyphen = name.find('-', 1);
    if (hyphen != std::string_view::npos) {
        std::string_view prefix = name.substr(0, hyphen);
        if (is_prefix_of(prefix, "shift")) state = KeyState::shift;
        else if (is_prefix_of(prefix, "ctrl")) state = KeyState::ctrl;
        else if (is_prefix_of(prefix, "alt")) state = KeyState::alt;
        else return -1;
        name = name.substr(hyphen + 1);
        if (name.empty()) return -1;
    }
    auto layout = key_layout();
    int key = -1;
    // One-character names are searched only among the keys before first_named_key, longer names
    // only from there on, so a key must stand in the part of the layout that fits the length of
    // its name.
    if (name.size() == 1) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        for (int k = 0; k < platform::first_named_key && key < 0; ++k)
            if (layout[k].name[0] == c && layout[k].name[1] == 0) key = k;
    } else {
        for (int k = platform::first_named_key; k < platform::key_count && key < 0; ++k)
            if (iequals(name, layout[k].name)) key = k;
    }
    if (key < 0) return -1;
    int e = index(key, state);
    // A known key may still lack this shift state; scan code 0 then makes the name count as
    // unknown.
    return layout[key].codes[static_cast<int>(state)].scan != 0 ? e : -1;
}

void KeyTable::define(int entry, std::string text) {
    KeyEntry& e = entries_[entry];
    // Only types_char survives, as it belongs to the key and not to its definition. Dropping
    // builtin makes this a user definition, which listing(true) shows and which runs as a macro.
    e.flags = static_cast<uint8_t>((e.flags & key_flags::types_char) | key_flags::defined);
    // Tested before the text is moved away below.
    if (text.find('\n') != std::string::npos) e.flags |= key_flags::multiline;
    e.definition = std::move(text);
    typed_[static_cast<size_t>(entry)] = static_cast<int16_t>(typing_character(entry));
}

// Does not bring back the built-in definition: the key types its character if it is typable, and
// otherwise does nothing.
void KeyTable::undefine(int entry) {
    KeyEntry& e = entries_[entry];
    e.flags = static_cast<uint8_t>(e.flags & key_flags::types_char);
    e.definition.clear();
    typed_[static_cast<size_t>(entry)] = static_cast<int16_t>(typing_character(entry));
}

// The definition the key started with, whatever DEFINE has done since; null if it had none.
const char* KeyTable::builtin_definition(int entry) { return builtin_index().text[entry]; }

// True for character keys plain or with Shift, for any entry whose character is a digit, and for
// the keys flagged types_char. Definitions play no part, so a defined key can be typable as well.
bool KeyTable::typable(int entry) const {
    const KeyEntry& e = entries_[entry];
    KeyState s = state_of(entry);
    if (key_of(entry) < platform::first_named_key && (s == KeyState::plain || s == KeyState::shift))
        return true;
    if (e.character >= '0' && e.character <= '9') return true;
    return (e.flags & key_flags::types_char) != 0;
}

std::string KeyTable::undefined_text(int entry) const {
    if (!typable(entry)) return "nop";
    char c = static_cast<char>(entries_[entry].character);
    // A quote inside a quoted string is written twice, so the clause ends in three: two for the
    // character and one to close.
    if (c == '\'') return "'text '''";
    return std::string("'text ") + c + "'";
}

// Writes each definition as a ":name" line followed by its text, so c-l gives ":c-l" and then
// "'leftadjust'". With user_only, the built-in ones are left out.
std::string KeyTable::listing(bool user_only) const {
    std::string out;
    for (int i = 0; i < key_entry_count; ++i) {
        const KeyEntry& e = entries_[i];
        if (e.scan == 0 || !(e.flags & key_flags::defined)) continue;
        if (user_only && (e.flags & key_flags::builtin)) continue;
        out += ':';
        out += entry_name(i);
        out += '\n';
        out += e.definition;
        // Keeps the next ":name" at the start of a line. An empty definition adds nothing, since
        // the name line has already ended in a newline.
        if (out.back() != '\n') out += '\n';
    }
    return out;
}

// The character an entry does nothing but type, or -1. The built-in
// definitions of the keys that type one character (space, star, minus, slash,
// s-del) are the one clause "'text c'": typing c is all they do. A user's
// definition always runs as a macro.
int KeyTable::typing_character(int entry) const {
    const KeyEntry& e = entries_[entry];
    if (e.flags & key_flags::defined) {
        const std::string_view d = e.definition;
        // Eight characters are the six of "'text ", the character and the closing quote, as in
        // "'text *'". The built-in definition of plus is longer and tests the prefix area, so it
        // runs as a macro although the key is flagged types_char.
        if ((e.flags & key_flags::builtin) && d.size() == 8 && d.substr(0, 6) == "'text " && d.back() == '\'' &&
            d[6] != '\'')
            return static_cast<unsigned char>(d[6]);
        return -1;
    }
    return typable(entry) ? e.character : -1;
}

// Answers from the typed_ cache, and agrees with action as long as the cache is kept up to date.
int KeyTable::typed_character(const KeyEvent& event) const {
    if (event.character == 0 && event.scan == 0) return -1;
    const int entry = find_event(event);
    return entry < 0 ? -1 : typed_[static_cast<size_t>(entry)];
}

KeyAction KeyTable::action(const KeyEvent& event, bool macro_texts) const {
    KeyAction a;
    if (event.character == 0 && event.scan == 0) return a;
    a.entry = find_event(event);
    if (a.entry < 0) {
        // The entry stays -1, which is how dispatch_key tells this case and runs the definition of
        // the ascii key directly. The text spells the same request as a command: character 200
        // gives "macro ascii 200".
        a.kind = KeyAction::run_command;
        a.text = "macro ascii " + std::to_string(event.character);
        return a;
    }
    // Has to come before the test for a definition: star with its built-in "'text *'" is defined
    // too, and would otherwise run as a macro instead of being typed.
    if (const int typed = typing_character(a.entry); typed >= 0) {
        a.kind = KeyAction::type_text;
        a.text.assign(1, static_cast<char>(typed));
        return a;
    }
    const KeyEntry& e = entries_[a.entry];
    if (e.flags & key_flags::defined) {
        a.kind = KeyAction::run_macro;
        // A caller that runs the definition by its entry, as dispatch_key does, passes false and
        // saves copying both strings.
        if (macro_texts) {
            a.name = entry_name(a.entry);
            a.text = e.definition;
        }
    }
    return a;
}

// A ring: next_ is the slot to write, and once count_ has reached `size` each push overwrites the
// oldest key.
void KeyHistory::push(const KeyEvent& event) {
    events_[static_cast<size_t>(next_)] = event;
    next_ = (next_ + 1) % size;
    if (count_ < size) ++count_;
}

// Counts back from the newest key, which is 0; outside the keys held it gives an empty event. The
// reference leads into the ring, so later pushes can overwrite what it shows.
const KeyEvent& KeyHistory::at(int n) const {
    static const KeyEvent none{};
    if (n < 0 || n >= count_) return none;
    // Adding 2 * size keeps the left side of the remainder positive: with next_ at 0, n = 0 gives
    // size - 1, the slot written last.
    return events_[static_cast<size_t>((next_ - 1 - n + 2 * size) % size)];
}

}  // namespace virno
