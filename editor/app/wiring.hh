// Joins the layers: what the program installs below before anything runs (the
// command rows with their handlers, the option rows with their parts). The
// program and the test programs call it once at the start.
#pragma once

namespace virno {

void wire_editor();

}  // namespace virno
