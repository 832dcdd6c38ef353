// Query functions over the option table's EXTRACT parts.
#include "editor/macros/query_functions.hh"

#include <algorithm>
#include <cctype>

#include "editor/command/option_table.hh"
#include "editor/command/parse_cursor.hh"
#include "editor/core/break_flag.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"

namespace virno {

// The argument is the operand text of the EXTRACT, for an option that reads
// one; it must be used up. For any other option a non-empty argument is an
// invalid call.
HostFunction call_query_function(std::string_view name, std::span<const MacroArgument> args, std::string& result) {
    const size_t dot = name.rfind('.');
    // The length counts the dot, so at most 9 digits pass and the later std::stoul cannot
    // overflow. "size.1" splits at its last dot; ".1" and "size." are not query names.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() || name.size() - dot > 10)
        return HostFunction::not_found;
    const std::string_view number = name.substr(dot + 1);
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return HostFunction::not_found;
    std::string option(name.substr(0, dot));
    if (option == "equalsign") option = "=";
    const int row = option.size() <= 100 ? lookup_option(option) : kNoKeyword;
    if (row == kNoKeyword) return HostFunction::not_found;
    const OptionEntry& entry = option_table()[static_cast<size_t>(row)];
    if (!entry.query.items) return HostFunction::not_found;
    if (args.size() > 1) return HostFunction::invalid;
    // An omitted argument and an empty one both count as no operand.
    const bool operand = args.size() == 1 && args[0] && !args[0]->empty();
    if (operand && !entry.extract.with_operand) return HostFunction::invalid;
    OptionItems items;
    bool used_up = true;
    // With no file in the ring, an option that needs one yields no items: item 0 is then "0" and
    // any higher number is invalid.
    if (!ring_empty() || entry.query.without_file) {
        // An error inside the EXTRACT is not shown and does not end the macro.
        SilentErrors quiet;
        // The parse cursor is shared with the command being parsed around this call, so it is
        // saved here and put back on each way out.
        const ParseCursor enclosing = parse_cursor();
        const std::string text = operand ? std::string(*args[0]) : std::string();
        if (operand) set_parse_text(text);
        try {
            items = operand ? entry.extract.with_operand()
                            : entry.extract.items ? entry.extract.items() : entry.query.items();
        } catch (const BreakInterrupt&) {
            // The rethrow skips the restore further down, so a break needs its own.
            parse_cursor() = enclosing;
            throw;
        } catch (const EditorError&) {
            // Drops the items, so after a failure the count reads 0.
            items.clear();
        }
        if (operand) {
            skip_blanks();
            // Has to be tested while the cursor is still on the operand text, before the enclosing
            // one returns.
            used_up = at_operands_end();
        }
        parse_cursor() = enclosing;
    }
    if (!used_up) return HostFunction::invalid;
    const size_t n = static_cast<size_t>(std::stoul(std::string(number)));
    if (n == 0) {
        result = std::to_string(items.size());
    } else if (n <= items.size()) {
        result = items[n - 1];
        // Text items keep their case; the rest are folded to upper case below. Bit n-1 of the mask
        // stands for item n, so item 3 tests bit 2, and items past 32 are not looked up in it.
        const bool text = entry.extract.texts || entry.extract.items || operand ||
                          (n <= 32 && (entry.extract.text_items >> (n - 1)) & 1u);
        if (!text)
            for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else {
        return HostFunction::invalid;
    }
    return HostFunction::done;
}

}  // namespace virno
