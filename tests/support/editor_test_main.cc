// The main of the editor's test programs: the editor is wired as the program
// wires it (the command rows installed) before any test runs.
#include <gtest/gtest.h>

#include "editor/app/wiring.hh"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    virno::wire_editor();
    return RUN_ALL_TESTS();
}
