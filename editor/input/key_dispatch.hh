// Dispatching one key event: the key table's entry runs its definition,
// types its character, or the pseudo key "ascii" runs.
#pragma once

#include <span>
#include <string>

#include "editor/input/key_table.hh"

namespace virno {

KeyTable& key_table();
KeyHistory& key_history();

// Runs what a key event is bound to (the main loop calls this for a key).
void dispatch_key(const KeyEvent& event);

// The printable ASCII character a key event does nothing but type (an
// undefined typable key, or one whose definition is still its built-in
// "'text c'"); 0 for any other key event.
char key_typed_character(const KeyEvent& event);
// Keys that each only type their character (key_typed_character), run one
// after another where nothing is drawn between them: each goes into the key
// history, then one TEXT types their characters `chars`. The caller makes
// sure the field takes every character (sure_typing_room), so that none is
// refused on its own.
void dispatch_typing_keys(std::span<const KeyEvent> keys, std::string_view chars);

// Runs a key by its table entry, as a queued hit does: its definition, or
// "text %c" for a typable undefined key.
void run_key_entry(int entry);

// Types characters at the cursor as the command "text chars" does, with its
// return code; a typed key's default definition runs through it, so that no
// command text is read for it. The TEXT command's typing is installed from
// the top (without it, "text chars" is run as a command).
using TypeTextHook = int (*)(std::string_view chars);
void set_type_text_hook(TypeTextHook hook);
int type_key_text(std::string_view chars);

// Names queued by HIT for the main loop, oldest first, at most 12.
class HitQueue {
public:
    static constexpr size_t limit = 12;
    bool push(std::string name);   // false when full
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    std::string pop();
    void clear() { size_ = 0; head_ = 0; }

private:
    std::string names_[limit];
    size_t head_ = 0, size_ = 0;
};
HitQueue& hit_queue();

// Runs the queued names in order until the queue is empty; a Ctrl-Break
// empties the rest instead. A name that is no longer a key or an in-storage
// macro is skipped.
void run_hit_queue();

// HIT name ...: queues keys and in-storage macros by name (error 71 for a
// name that is neither, 78 when the queue is full).
void cmd_hit();

}  // namespace virno
