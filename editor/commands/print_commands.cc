// PRINT: lines of the current file, a text, a form feed, or the end of the
// print job, sent to the printer device SET PRINTER names.
#include <string>

#include "editor/command/parse_cursor.hh"
#include "editor/command/target.hh"
#include "editor/commands/command_handlers.hh"
#include "editor/commands/printer_device.hh"
#include "editor/core/block_mark.hh"
#include "editor/core/editor_error.hh"
#include "editor/core/keyword_lookup.hh"
#include "editor/core/line_ops.hh"
#include "editor/core/messages.hh"
#include "editor/core/ring.hh"
#include "editor/core/settings.hh"

namespace virno {
namespace {

// Turns one PRINT command into bytes for the shared printer device. cmd_print picks a form from
// the first word; a word that is no keyword makes the whole operand a target, whose lines go out
// one by one. The data forms all pass through print_bytes, which opens the device on demand, so it
// stays open from one command to the next until CLOSE. Device failures become editor errors in
// raise_device_error.
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kFormFeed = '\f';

enum class PrintForm : uint8_t { Close, FormFeed, Line, String };
// The middle number is the shortest spelling accepted: "form" is enough for FORMFEED, but the
// other three must be typed whole.
constexpr ValueKeyword kForms[] = {
    {"close", 5, int(PrintForm::Close)},
    {"formfeed", 4, int(PrintForm::FormFeed)},
    {"line", 4, int(PrintForm::Line)},
    {"string", 6, int(PrintForm::String)},
};

[[noreturn]] void raise_device_error(const FileError& e, const std::string& detail) {
    if (!detail.empty()) show_message(detail, kMessageError);
    raise_error(e.number, e.operand);
}

void print_bytes(std::string_view bytes) {
    PrinterDevice& device = printer();
    std::string message, detail;
    if (FileError e = device.open(editor_settings().printer, message)) raise_device_error(e, detail);
    if (!message.empty()) show_message(message);
    if (FileError e = device.write(bytes, detail)) raise_device_error(e, detail);
}

// The text of LINE and STRING: the rest after the keyword and one blank.
std::string text_operand() {
    std::string_view rest = remaining_operands();
    // Only the separating blank goes; further leading blanks are part of the text and get printed.
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::string text(rest);
    set_parse_position(parse_cursor().end);
    if (current_view().settings.hex) convert_hex_string(text);
    return text;
}

// The lines of a target, n to a page (0: no paging).
void print_target() {
    TargetRequest req;
    req.flags = kTargetBoxBlockOk | kTargetStreamBlockOk;
    resolve_target_or_current_line(req);
    const bool by_columns = req.kind == TargetKind::Block && req.block_type != kBlockLine;
    ViewRecord& view = current_view();
    const LineNumber origin = view.current;
    // A target above the start is walked upwards, so its lines print in reverse order.
    const bool backward = req.target.number < req.start.number;
    bool counted = false;
    int32_t page = 0, count = 1;
    LineNumber last = -1;
    const LineNode* node = req.start.node;
    LineNumber n = req.start.number;
    for (LineNumber i = 0; i < req.line_count() && node; ++i) {
        poll_break();
        // Lines at or beyond the range's limits are stepped over: they are neither printed nor
        // counted on a page.
        const bool bound = n <= view.range_top || n >= view.range_bottom;
        if (!bound) {
            if (!counted) {
                // The page length is read only when there is a line to print.
                page = next_number(0, kLargestNumber, 0, 0, kNumberStar | kNumberDefault | kNumberLast);
                counted = true;
            }
            std::string text = node->text();
            if (by_columns) {
                // A box or stream block prints its columns of each line.
                const BlockSpan span = block_span(view.file ? *view.file : current_file(), n, view.settings.trunc - 1);
                // Columns count from 0 and the end is inclusive: a span of 2 to 4 takes 3
                // characters. A line too short to reach the span still prints, as an empty line.
                text = span.empty() || static_cast<size_t>(span.start) >= text.size()
                           ? std::string()
                           : text.substr(static_cast<size_t>(span.start), static_cast<size_t>(span.end - span.start + 1));
            }
            if (text.find(kFormFeed) != std::string::npos) count = 1;
            text += kCarriageReturn;
            // The page's last line ends in a form feed instead of a line feed. With 3 lines to a
            // page, count runs 1, 2, 3: the first two lines get a line feed, the third the form
            // feed, and count starts again at 1.
            if (page > 0 && count == page) {
                text += kFormFeed;
                count = 1;
            } else {
                text += kLineFeed;
                ++count;
            }
            print_bytes(text);
            last = n;
        }
        node = backward ? node->prev() : node->next();
        n += backward ? -1 : 1;
    }
    // STAY keeps the current line where it was. Otherwise it moves to the target line when the
    // target ran into the end, else to the last line printed, or back to the origin when none was.
    if (view.settings.stay) goto_line(origin);
    else goto_line(req.hit_end ? req.target.number : (last >= 0 ? last : origin));
    if (req.hit_end) set_command_return_code(1);
}

void close_printer() {
    expect_end();
    std::string detail;
    if (FileError e = printer().close(detail)) raise_device_error(e, detail);
}

}  // namespace

void cmd_print() {
    skip_blanks();
    const char* start = parse_cursor().pos;
    int form = kNoKeyword;
    if (next_word_lower()) form = lookup_keyword(kForms, word_buffer().view());
    switch (form == kNoKeyword ? -1 : kForms[form].value) {
    case int(PrintForm::Close): close_printer(); return;
    case int(PrintForm::FormFeed):
        expect_end();
        print_bytes(std::string{kCarriageReturn, kFormFeed});
        break;
    case int(PrintForm::Line): print_bytes(text_operand() + kCarriageReturn + kLineFeed); break;
    case int(PrintForm::String): {
        std::string text = text_operand();
        // An empty STRING is refused, while an empty LINE prints a blank line.
        if (text.empty()) raise_error(kErrTooFewOperands);
        print_bytes(text);
        break;
    }
    default:
        // Back to before the word just read, which belongs to the target.
        set_parse_position(start);
        print_target();
        break;
    }
    // A spooler that has already given up is reported now, not at PRINT CLOSE.
    std::string detail;
    if (FileError e = printer().check(detail)) raise_device_error(e, detail);
}

}  // namespace virno
