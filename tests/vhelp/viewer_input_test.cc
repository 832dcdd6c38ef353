// The event queue, the mouse's button sense, and the input threads on a console.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/virtual_console.hh"
#include "vhelp/input/event_queue.hh"
#include "vhelp/input/input_threads.hh"

namespace vhelp {
namespace {

using virno::platform::MouseAction;
using virno::platform::MouseEvent;

// Checks the path from raw console input to the events the viewer reads. The queue tests post
// events and take them back with next(), which blocks until there is an event or the queue is
// closed. The translator test turns mouse events into event codes without any queue or thread. The
// thread tests join the two halves: bytes or a timer go in at one end, and the events are read
// from the queue at the other.
TEST(EventQueue, TimerTicksCollapse) {
    EventQueue q;
    q.post({EventType::kKey, 0x1E61, 0, 0});
    q.post_timer(1, 2);
    q.post_timer(3, 4);   // the newest is a tick: only its position changes
    q.post_timer(5, 6);
    EXPECT_EQ(q.size(), 2u);
    q.post({EventType::kKey, 0x3062, 0, 0});
    q.post_timer(7, 8);   // behind a key: a tick of its own
    EXPECT_EQ(q.size(), 4u);
    EXPECT_EQ(q.next().code, 0x1E61);
    InputEvent tick = q.next();
    EXPECT_EQ(tick.code, kMouseTimer);
    // The first tick carries 5, 6, the last position posted before the second key. The position 7,
    // 8 went into the separate tick behind that key.
    EXPECT_EQ(tick.column, 5);
    EXPECT_EQ(tick.row, 6);
}

TEST(EventQueue, FlushDropsOnlyKeysAndCloseEndsTheWait) {
    EventQueue q;
    q.post({EventType::kKey, 1, 0, 0});
    q.post({EventType::kMouse, kMousePress1, 3, 4});
    q.post({EventType::kKey, 2, 0, 0});
    q.flush_keys();
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(q.next().code, kMousePress1);
    // The pause makes it likely that next() below is already blocked when close() comes, so that
    // the wake-up is tested and not just a closed queue.
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        q.close();
    });
    InputEvent end = q.next();   // waits until closed
    closer.join();
    EXPECT_EQ(end.type, EventType::kConsole);
    EXPECT_EQ(end.code, kConsoleEnd);
}

TEST(EventQueue, NoKeyIsLost) {
    EventQueue q;
    std::thread producer([&] {
        for (uint16_t i = 1; i <= 5000; ++i) q.post({EventType::kKey, i, 0, 0});
    });
    // The codes count up from 1, so a lost, doubled or swapped key shows as a mismatch. Keys must
    // not merge the way timer ticks do.
    for (uint16_t i = 1; i <= 5000; ++i) ASSERT_EQ(q.next().code, i);
    producer.join();
}

TEST(MouseTranslator, ButtonSenseAndReleases) {
    struct Step {
        MouseAction action;
        int button;
        std::vector<uint16_t> codes;
    };
    // One translator serves all the steps of a run, because the button that is down carries over
    // from step to step. Each run starts with a new one.
    auto run = [](bool right, const std::vector<Step>& steps) {
        MouseTranslator t;
        t.set_right_sense(right);
        for (const Step& s : steps) {
            // One mouse event may give no event at all (button 3) or several, so translate() fills
            // an array and returns how many entries are valid.
            InputEvent out[2];
            int n = t.translate(MouseEvent{s.action, static_cast<uint8_t>(s.button), 7, 9, 0}, out);
            std::vector<uint16_t> got;
            for (int i = 0; i < n; ++i) {
                got.push_back(out[i].code);
                EXPECT_EQ(out[i].row, 7);
                EXPECT_EQ(out[i].column, 9);
            }
            // Comparing whole lists also catches an extra code, which looking for the expected one
            // would miss.
            EXPECT_EQ(got, s.codes);
        }
    };
    // "right" (the default): the left button is button 1.
    run(true, {{MouseAction::press, 1, {kMousePress1}},
               {MouseAction::motion, 1, {kMouseMove1}},
               {MouseAction::release, 1, {kMouseRelease1}},
               {MouseAction::press, 2, {kMousePress2}},
               {MouseAction::release, 2, {kMouseRelease2}},
               {MouseAction::press, 3, {}},
               {MouseAction::wheel_up, 0, {kMouseWheelUp}}});
    // "left": the right button is button 1.
    run(false, {{MouseAction::press, 2, {kMousePress1}}, {MouseAction::release, 2, {kMouseRelease1}},
                {MouseAction::press, 1, {kMousePress2}},
                // A report with no button down releases the one that was down.
                {MouseAction::motion, 0, {kMouseRelease2}},
                {MouseAction::release, 1, {}}});
}

TEST(InputThreads, KeysMouseAndConsoleEventsReachTheQueue) {
    virno::platform::VirtualConsole console;
    EventQueue q;
    // Declared last, so it is destroyed before the queue and the console it was given.
    InputThreads threads(console, q);
    ASSERT_TRUE(threads.start_keyboard());
    ASSERT_EQ(threads.start_mouse(), InputThreads::MouseStart::kOk);
    console.push_bytes("a");
    console.push_bytes("\x1b[<0;11;6M");   // SGR: button 1 pressed at column 10, row 5
    // The final "m" in place of "M" makes this the release. SGR positions count from 1, so 11;6
    // becomes column 10, row 5.
    console.push_bytes("\x1b[<0;11;6m");
    console.resize({30, 100});
    // The mouse thread and the keyboard thread post in parallel: the resize may come
    // before or between the mouse's events, which keep their own order.
    std::vector<InputEvent> mouse;
    int resizes = 0, keys = 0;
    // Four events are due: one key, a press, a release and one resize. They are sorted by type
    // because their order across threads is not fixed.
    for (int i = 0; i < 4; ++i) {
        InputEvent e = q.next();
        if (e.type == EventType::kMouse) mouse.push_back(e);
        if (e.type == EventType::kConsole && e.code == kConsoleResize) ++resizes;
        if (e.type == EventType::kKey && e.code == 0x1E61) ++keys;
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(resizes, 1);
    ASSERT_EQ(mouse.size(), 2u);
    EXPECT_EQ(mouse[0].code, kMousePress1);
    EXPECT_EQ(mouse[0].column, 10);
    EXPECT_EQ(mouse[0].row, 5);
    EXPECT_EQ(mouse[1].code, kMouseRelease1);
    threads.stop();
}

TEST(InputThreads, RepeatTimerTicksUntilStopped) {
    virno::platform::VirtualConsole console;
    EventQueue q;
    InputThreads threads(console, q);
    ASSERT_EQ(threads.start_mouse(), InputThreads::MouseStart::kOk);
    // Taken before the timer starts, so the measured wait cannot come out shorter than the real
    // delay.
    const auto start = std::chrono::steady_clock::now();
    threads.start_repeat_timer(std::chrono::milliseconds(40), std::chrono::milliseconds(10));
    InputEvent first = q.next();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(first.code, kMouseTimer);
    EXPECT_GE(waited, std::chrono::milliseconds(40)) << "the first repeat comes after its delay";
    EXPECT_EQ(q.next().code, kMouseTimer);
    threads.stop_repeat_timer();
    // A tick may be under way when the timer stops. Six periods of 10 ms let it arrive before the
    // size is taken, and the second pause must then add nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    size_t left = q.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(q.size(), left) << "no ticks after the timer is stopped";
    EXPECT_LE(left, 1u) << "ticks that pile up collapse into one";
    threads.stop();
}

}  // namespace
}  // namespace vhelp
