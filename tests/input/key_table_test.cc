// Key table: codes, names, built-in definitions and what a key event runs.
#include "editor/input/key_table.hh"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "editor/input/key_dispatch.hh"
#include "editor/input/sos_table.hh"

namespace virno {
namespace {

// An index goes to a name through entry_name and must come back from find_key unchanged, so two
// entries with the same name would fail here for at least one of them. Slots with scan 0 are
// neither checked nor counted.
TEST(KeyTable, NamesRoundTripForEveryExistingEntry) {
    KeyTable t;
    int existing = 0;
    for (int i = 0; i < key_entry_count; ++i) {
        if (t.entry(i).scan == 0) continue;
        ++existing;
        std::string name = KeyTable::entry_name(i);
        EXPECT_EQ(KeyTable::find_key(name), i) << name;
        // Scan code and character pick out one entry: the event finds it again.
        EXPECT_EQ(t.find_event({t.entry(i).character, t.entry(i).scan, 0, false}), i) << name;
    }
    // Without this floor a table whose slots all had scan 0 would pass, since the loop would skip
    // each one and check nothing.
    EXPECT_GT(existing, 250);
}

TEST(KeyTable, FindKeyPrefixesAndCase) {
    const int s_f1 = KeyTable::index(platform::keys::f1, KeyState::shift);
    for (const char* name : {"S-F1", "shift-f1", "sh-f1", "s-f1"}) EXPECT_EQ(KeyTable::find_key(name), s_f1) << name;
    struct Case { const char* name; int want; };
    // A hyphen separates a state prefix only when a key name follows it: "-" alone is the key
    // itself, and "a--" is the alt prefix followed by that key. Case is ignored, so "Q" gives the
    // plain entry and not the shifted one.
    const Case cases[] = {
        {"c-1", -1},                       // the combination does not exist
        {"x-f1", -1},                      // no such state prefix
        {"-", KeyTable::index(10, KeyState::plain)},
        {"a--", KeyTable::index(10, KeyState::alt)},
        {"a-=", KeyTable::index(11, KeyState::alt)},
        {"Q", KeyTable::index(12, KeyState::plain)},
        {"ENTER", KeyTable::index(platform::keys::enter, KeyState::plain)},
        {"c-numenter", KeyTable::index(platform::keys::numenter, KeyState::ctrl)},
        {"s-star", -1},
        {"nosuchkey", -1},
        {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyTable::find_key(c.name), c.want) << c.name;
}

TEST(KeyTable, EveryBuiltinDefinitionIsInPlace) {
    KeyTable t;
    // The list has to name the built-in definitions exactly, each once. The count below catches a
    // defined key left out here, and the lookups catch a name that has no definition, so adding or
    // removing a built-in means changing this list too.
    const char* keys[] = {"a-1", "a-2", "a-3", "a-4", "a-5", "a-6", "a-=", "a-w", "c-r", "a-r", "a-u", "a-o",
                          "c-p", "c-a", "a-a", "a-s", "a-d", "c-f", "a-f", "a-g", "a-j", "a-k", "c-l", "a-l",
                          "a-z", "c-x", "a-x", "c-c", "a-c", "a-b", "a-m", "f1", "s-f1", "c-f1", "f2", "s-f2",
                          "c-f2", "f3", "s-f3", "f4", "s-f4", "f5", "s-f5", "f6", "s-f6", "f7", "s-f7", "f8",
                          "s-f8", "a-f8", "f9", "s-f9", "a-f9", "f10", "s-f10", "a-f10", "esc", "tab", "s-tab",
                          "bksp", "c-bksp", "a-bksp", "enter", "numenter", "c-enter", "c-numenter", "home",
                          "c-home", "curu", "c-curu", "pgup", "c-pgup", "curl", "c-curl", "curr", "c-curr",
                          "end", "c-end", "curd", "c-curd", "pgdn", "c-pgdn", "ins", "del", "s-del", "star",
                          "minus", "plus", "a-plus", "space", "f11", "f12", "slash", "ascii"};
    int defined = 0;
    for (int i = 0; i < key_entry_count; ++i)
        if (t.entry(i).flags & key_flags::defined) ++defined;
    EXPECT_EQ(defined, static_cast<int>(std::size(keys)));
    for (const char* k : keys) {
        int e = KeyTable::find_key(k);
        // A failed ASSERT leaves the test, which keeps -1 from being used as an index into the
        // table on the next lines.
        ASSERT_GE(e, 0) << k;
        // Comparing the masked flags with the pair demands both bits; a plain nonzero test would
        // accept either one.
        EXPECT_EQ(t.entry(e).flags & (key_flags::defined | key_flags::builtin), key_flags::defined | key_flags::builtin) << k;
        EXPECT_FALSE(t.entry(e).definition.empty()) << k;
    }
    EXPECT_EQ(t.entry(KeyTable::find_key("f3")).definition, "'quit'");
    // The first blank ends the word text and the second is the character to type.
    EXPECT_EQ(t.entry(KeyTable::find_key("space")).definition, "'text  '");
    EXPECT_EQ(t.entry(KeyTable::find_key("ascii")).definition, "'text' d2c(arg(1))");
}

TEST(KeyTable, EventNamesAndFallbackToCharacter) {
    KeyTable t;
    EXPECT_EQ(t.key_name({0, 0x56, 0, false}), "s-f3");
    EXPECT_EQ(t.key_name({'q', 0x10, 0, false}), "q");
    // Scan code 0x10 is shared with plain q above, so the character decides: 0x11 is 17, the
    // control code of the 17th letter.
    EXPECT_EQ(t.key_name({0x11, 0x10, 0, false}), "c-q");
    // Scan code of no entry, character of a character key: that key.
    EXPECT_EQ(t.key_name({'q', 0x70, 0, false}), "q");
    // The extra cursor keys send 0xE0 with a scan code: it is character 0.
    EXPECT_EQ(t.key_name({0xE0, 0x48, 0, false}), "curu");
    // With scan 0 and a character that belongs to no key, the name is built from the decimal
    // value: 0xC4 is 12 * 16 + 4 = 196.
    EXPECT_EQ(t.key_name({0xC4, 0, 0, false}), "ASCII 196");
}

TEST(KeyTable, WhatAnEventRuns) {
    KeyTable t;
    struct Case { KeyEvent ev; KeyAction::Kind kind; const char* text; };
    // A built-in definition that only types is reduced to its bare text, so star gives "*" and not
    // "'text *'". Other definitions come back whole as macros, and an undefined key types its
    // character if it is typable, otherwise nothing.
    const Case cases[] = {
        {{0, 0x3D, 0, false}, KeyAction::run_macro, "'quit'"},            // f3
        {{'q', 0x10, 0, false}, KeyAction::type_text, "q"},                // undefined, typable
        {{0x11, 0x10, 0, false}, KeyAction::nothing, ""},                  // undefined c-q
        {{'*', 0x37, 0, false}, KeyAction::type_text, "*"},                // star: built-in 'text *'
        {{' ', 0x39, 0, false}, KeyAction::type_text, " "},                // space: built-in 'text  '
        {{'+', 0x4E, 0, false}, KeyAction::run_macro,                      // plus: more than typing
         "if prefix() then do;if inprefix() then 'sos doprefix leftedge';else 'sos doprefix prefix';end;else 'text +'"},
        {{0xC4, 0, 0, false}, KeyAction::run_command, "macro ascii 196"}, // Alt + keypad digits
        {{'x', 0x70, 0, false}, KeyAction::type_text, "x"},                // matched by its character
        {{0, 0, 0, false}, KeyAction::nothing, ""},
    };
    for (const Case& c : cases) {
        KeyAction a = t.action(c.ev);
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.text, c.text);
    }
    // A user's definition runs as a macro, even one that only types.
    t.define(KeyTable::find_key("star"), "'text *'");
    // The definition reads the same as the built-in one, so the different kind comes from the
    // entry now being the user's.
    KeyAction a = t.action({'*', 0x37, 0, false});
    EXPECT_EQ(a.kind, KeyAction::run_macro);
    EXPECT_EQ(a.name, "star");
}

TEST(KeyTable, DefineListingAndUndefinedText) {
    KeyTable t;
    const int cq = KeyTable::find_key("c-q");
    t.define(cq, "'top'\n'bottom'");
    // The builtin bit is in the mask so that its absence is tested as well; the multiline bit
    // comes from the newline in the text.
    EXPECT_EQ(t.entry(cq).flags & (key_flags::defined | key_flags::builtin | key_flags::multiline),
              key_flags::defined | key_flags::multiline);
    t.define(KeyTable::find_key("f3"), "'file'");
    // With true the listing holds the user's definitions alone, each as a colon and the key name,
    // a newline, the text and a newline.
    EXPECT_EQ(t.listing(true), ":c-q\n'top'\n'bottom'\n:f3\n'file'\n");
    EXPECT_NE(t.listing(false).find(":f1\n'vhelp'\n"), std::string::npos);
    EXPECT_EQ(t.action({0, 0x3D, 0, false}).text, "'file'");
    // The built-in text is looked up without a table object, so redefining f3 in t does not change
    // it.
    EXPECT_STREQ(KeyTable::builtin_definition(KeyTable::find_key("f3")), "'quit'");

    struct Case { const char* key; const char* text; };
    // The text is what the key would do without a definition, so pgup gives nop although it has a
    // built-in one. The quote key doubles its character because it stands inside a quoted string.
    const Case cases[] = {{"q", "'text q'"}, {"s-q", "'text Q'"}, {"'", "'text '''"}, {"c-w", "nop"},
                          {"s-home", "'text 7'"}, {"pgup", "nop"}};
    for (const Case& c : cases) EXPECT_EQ(t.undefined_text(KeyTable::find_key(c.key)), c.text) << c.key;
}

TEST(KeyHistory, KeepsEightNewestFirst) {
    KeyHistory h;
    for (int i = 1; i <= 3; ++i) h.push({static_cast<uint8_t>('0' + i), 1, 0, false});
    EXPECT_EQ(h.count(), 3);
    EXPECT_EQ(h.at(0).character, '3');
    EXPECT_EQ(h.at(2).character, '1');
    EXPECT_EQ(h.at(3), KeyEvent{}) << "past what was pushed";
    // This makes 19 pushes, enough to replace all eight places more than once. Pushes 12 to 19
    // remain, so at(0) is '0' + 19 and at(7) is '0' + 12; the characters run past '9' and matter
    // only as codes.
    for (int i = 4; i <= 19; ++i) h.push({static_cast<uint8_t>('0' + i), 1, 0, false});
    EXPECT_EQ(h.count(), 8);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(h.at(n).character, '0' + 19 - n) << n;
}

TEST(SosTable, SortedAbbreviationsUnambiguous) {
    auto rows = sos_table();
    // Building a std::string makes this a comparison of text, and strict order also rules out
    // duplicate names.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(std::string(rows[i - 1].name), rows[i].name);
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string name = rows[i].name;
        // A minimum above the name's length would leave the loop below with nothing to try, and
        // the row would pass unchecked.
        ASSERT_LE(rows[i].min_abbrev, static_cast<int>(name.size())) << name;
        ASSERT_GE(rows[i].min_abbrev, 1) << name;
        for (size_t len = rows[i].min_abbrev; len <= name.size(); ++len)
            EXPECT_EQ(find_sos(name.substr(0, len)), static_cast<int>(i)) << name.substr(0, len);
        // No word long enough for both rows begins both names.
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const std::string other = rows[j].name;
            // Shorter words are valid for one of the two rows at most. With minimums 3 and 5, for
            // example, the comparison starts at length 5.
            const size_t from = static_cast<size_t>(std::max(rows[i].min_abbrev, rows[j].min_abbrev));
            for (size_t len = from; len <= std::min(name.size(), other.size()); ++len)
                EXPECT_NE(name.substr(0, len), other.substr(0, len)) << name << " and " << other;
        }
    }
    EXPECT_EQ(find_sos("TAB"), find_sos("tabf"));
    EXPECT_EQ(find_sos("tabword"), find_sos("tabwordf"));
    EXPECT_EQ(find_sos("ab"), -1);
    EXPECT_EQ(find_sos("executes"), -1);
}

// Every row runs an operation, and only the synonyms share one.
TEST(SosTable, EveryRowRunsItsOwnOperation) {
    // Names are gathered under the operation they run, joined by blanks in table order, so a blank
    // in the value marks a shared operation.
    std::map<SosOperation, std::string> names_of;
    for (const SosRow& r : sos_table()) {
        ASSERT_NE(r.run, nullptr) << r.name;
        std::string& names = names_of[r.run];
        names += names.empty() ? r.name : std::string(" ") + r.name;
    }
    // The map is ordered by operation, not by name; collecting into a set of strings makes the
    // comparison independent of that. A new synonym has to be added to the expected set.
    std::set<std::string> shared;
    for (const auto& [run, names] : names_of)
        if (names.find(' ') != std::string::npos) shared.insert(names);
    EXPECT_EQ(shared, (std::set<std::string>{"addline lineadd", "alarm beep", "delline linedel"}));
}

// Every SOS operation the built-in definitions use is in the table.
TEST(SosTable, BuiltinDefinitionsUseKnownOperations) {
    KeyTable t;
    for (int i = 0; i < key_entry_count; ++i) {
        const std::string& d = t.entry(i).definition;
        for (size_t p = d.find("'sos "); p != std::string::npos; p = d.find("'sos ", p + 1)) {
            // The search starts after p because p is itself the opening quote.
            size_t end = d.find('\'', p + 1);
            // Five characters are skipped for the quote, sos and the blank. For 'sos doprefix
            // leftedge' at p = 0 the closing quote is at 22, which leaves 17 characters: two
            // operations.
            std::string ops = d.substr(p + 5, end - p - 5);
            size_t a = 0;
            while (a < ops.size()) {
                size_t b = ops.find(' ', a);
                // The last word has no blank after it and runs to the end; a then becomes size + 1
                // and the loop stops.
                if (b == std::string::npos) b = ops.size();
                EXPECT_GE(find_sos(ops.substr(a, b - a)), 0) << ops << " in " << KeyTable::entry_name(i);
                a = b + 1;
            }
        }
    }
}

}  // namespace
}  // namespace virno

namespace virno {
namespace {

TEST(HitQueue, HoldsTwelveOldestFirst) {
    HitQueue q;
    // The names repeat after ten: f1 to f10, then f1 and f2 again, which fills the queue.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(q.push(std::string("f").append(std::to_string(i % 10 + 1))));
    EXPECT_FALSE(q.push("f1"));
    EXPECT_EQ(q.pop(), "f1");
    EXPECT_TRUE(q.push("a-x"));   // room again, kept at the end
    // These ten pops take f2 to f10 and the second f1, leaving the second f2 and then a-x.
    for (int i = 0; i < 10; ++i) q.pop();
    EXPECT_EQ(q.pop(), "f2");
    EXPECT_EQ(q.pop(), "a-x");
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace virno

#include "editor/vexx/macro_text.hh"

namespace virno {
namespace {

// Every built-in definition is stored as one macro line (at most 250 characters).
TEST(KeyTable, BuiltinDefinitionsAreStorableMacroLines) {
    KeyTable t;
    for (int i = 0; i < key_entry_count; ++i) {
        if (!(t.entry(i).flags & key_flags::defined)) continue;
        // A new object for each entry keeps one definition's lines from affecting the next load.
        MacroText m;
        EXPECT_EQ(m.load_single(t.entry(i).definition), 0) << KeyTable::entry_name(i);
    }
}

}  // namespace
}  // namespace virno
