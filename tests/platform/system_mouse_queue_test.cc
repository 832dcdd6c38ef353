// The mouse queue: double clicks, movement coalescing, the 40-event limit.
#include "editor/system/mouse_queue.hh"

#include <gtest/gtest.h>

namespace virno {
namespace {

using platform::MouseAction;
using platform::MouseEvent;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Report {
    MouseAction action;
    // at_ms counts from the start of the run, so the gap between two clicks can be read straight
    // off a case.
    int button, row, col, at_ms;
};

// All reports go in before the first event is taken, so the result also shows what the queue
// merged or left out. Each call builds its own queue, which keeps an earlier click from pairing
// with one in the next case.
std::vector<QueuedMouseEvent> run(const std::vector<Report>& reports, MouseSettings settings = {}) {
    MouseQueue queue;
    // A fixed start instead of the real clock keeps the double click times exact, however slowly
    // the test runs.
    const Clock::time_point start{};
    for (const Report& r : reports)
        queue.add(MouseEvent{r.action, static_cast<uint8_t>(r.button), r.row, r.col, 0}, start + milliseconds(r.at_ms), settings);
    std::vector<QueuedMouseEvent> out;
    QueuedMouseEvent e;
    while (queue.take(e)) out.push_back(e);
    return out;
}

// Writes the number of the kind, then b and the button: "1b1 2b1 " is a press and a release of
// button 1. The expected texts therefore depend on the numeric values of MouseKind, and the last
// entry ends in a blank too.
std::string kinds(const std::vector<QueuedMouseEvent>& events) {
    std::string text;
    for (const auto& e : events) text += std::to_string(static_cast<int>(e.kind)) + "b" + std::to_string(e.button) + " ";
    return text;
}

TEST(MouseQueue, ButtonEventsAndDoubleClicks) {
    using A = MouseAction;
    struct Case {
        const char* what;
        std::vector<Report> reports;
        const char* kinds;
    };
    // With the default settings a second press 400 ms after the first is a double click (4), and
    // one after 501 ms is not. Of three presses 100 ms apart, the third counts as a first press
    // again.
    const Case cases[] = {
        {"press and release", {{A::press, 1, 2, 3, 0}, {A::release, 1, 2, 3, 50}}, "1b1 2b1 "},
        {"double click within the time",
         {{A::press, 1, 2, 3, 0}, {A::release, 1, 2, 3, 50}, {A::press, 1, 2, 3, 400}}, "1b1 2b1 4b1 "},
        {"too slow for a double click", {{A::press, 1, 2, 3, 0}, {A::press, 1, 2, 3, 501}}, "1b1 1b1 "},
        {"another button is no double click", {{A::press, 1, 2, 3, 0}, {A::press, 2, 2, 3, 100}}, "1b1 1b2 "},
        {"a movement cancels the double click",
         {{A::press, 1, 2, 3, 0}, {A::motion, 1, 2, 4, 10}, {A::release, 1, 2, 4, 20}, {A::press, 1, 2, 4, 30}},
         "1b1 3b1 2b1 1b1 "},
        {"a press on another cell is no double click",
         {{A::press, 1, 2, 3, 0}, {A::release, 1, 2, 3, 50}, {A::press, 1, 2, 9, 100}}, "1b1 2b1 1b1 "},
        {"timing starts afresh after a double click",
         {{A::press, 1, 0, 0, 0}, {A::press, 1, 0, 0, 100}, {A::press, 1, 0, 0, 200}}, "1b1 4b1 1b1 "},
        {"movement without a button is not queued", {{A::motion, 0, 5, 5, 0}, {A::motion, 0, 6, 6, 10}}, ""},
        {"the wheel", {{A::wheel_up, 0, 1, 1, 0}, {A::wheel_down, 0, 1, 1, 5}}, "6b0 7b0 "},
    };
    for (const Case& c : cases) EXPECT_EQ(kinds(run(c.reports)), c.kinds) << c.what;

    MouseSettings left;
    left.left_handed = true;
    EXPECT_EQ(kinds(run({{A::press, 1, 0, 0, 0}, {A::press, 2, 0, 0, 1000}}, left)), "1b2 1b1 ");
}

TEST(MouseQueue, DragMovementsReplaceTheTailAndTheQueueHoldsForty) {
    MouseQueue queue;
    MouseSettings settings;
    Clock::time_point t{};
    queue.add({MouseAction::press, 1, 0, 0, 0}, t, settings);
    for (int i = 1; i <= 200; ++i) queue.add({MouseAction::motion, 1, i, i, 0}, t, settings);
    ASSERT_EQ(queue.size(), 2u);  // the press and one movement, at the last position
    QueuedMouseEvent e;
    queue.take(e);
    queue.take(e);
    EXPECT_EQ(e.kind, MouseKind::moved);
    EXPECT_EQ(e.row, 200);
    EXPECT_TRUE(e.held);

    queue.clear();
    int accepted = 0;
    for (int i = 0; i < 41; ++i) {
        t += milliseconds(1000);  // no double clicks
        // add() tells whether the event was queued, and the sum counts each true as 1.
        accepted += queue.add({MouseAction::press, 1, 0, 0, 0}, t, settings);
    }
    EXPECT_EQ(accepted, 40);  // the 41st is dropped; the caller beeps
    EXPECT_EQ(queue.size(), 40u);
}

}  // namespace
}  // namespace virno
