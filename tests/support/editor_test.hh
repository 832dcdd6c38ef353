// The base of the tests that use the editor's state: each one starts from the
// state of a new run, whatever the tests before it left behind.
#pragma once

#include <gtest/gtest.h>

#include "editor/app/wiring.hh"

namespace virno::test {

class EditorTest : public ::testing::Test {
protected:
    // In the constructor, so that a fixture's own SetUp finds it done.
    EditorTest() { reset_editor_state(); }
};

}  // namespace virno::test
