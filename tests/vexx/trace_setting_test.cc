/*
 * Runs parse_trace_setting() over a table of starting settings and words, checking both the
 * returned validity and the setting it changes in place.
 */
#include "editor/vexx/trace_setting.hh"

#include <gtest/gtest.h>

namespace virno {
namespace {

struct TraceCase {
    uint16_t before;
    const char* word;
    bool valid;
    uint16_t after;
};

TEST(TraceSetting, WordsSetOneLetterAndTheInteractivePrefixes) {
    const TraceCase cases[] = {
        {0, "r", true, kTraceResults},
        {0, "Results", true, kTraceResults},
        {0, "?r", true, kTraceResults | kTraceInteractive},
        {kTraceInteractive, "?", true, 0},
        {0, "??i", true, kTraceIntermediates},
        {kTraceResults, "+", true, kTraceResults | kTraceInteractive},
        {kTraceResults | kTraceInteractive, "-a", true, kTraceAll},
        {kTraceResults | kTraceInteractive, "off", true, 0},
        // N stays set when another letter is chosen, and OFF leaves it.
        {kTraceNormal, "c", true, kTraceNormal | kTraceCommands},
        {kTraceNormal | kTraceErrors, "o", true, kTraceNormal},
        {kTraceResults, "x", false, kTraceResults},
        {kTraceResults, "?9", false, kTraceResults},
    };
    for (const TraceCase& c : cases) {
        uint16_t s = c.before;
        EXPECT_EQ(parse_trace_setting(c.word, s), c.valid) << c.word;
        EXPECT_EQ(s, c.after) << c.word;
    }
}

}  // namespace
}  // namespace virno
