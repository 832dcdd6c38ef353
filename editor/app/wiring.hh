// Joins the layers: what the program installs below before anything runs (the
// command rows with their handlers, the option rows with their parts). The
// program and the test programs call it once at the start.
#pragma once

namespace virno {

void wire_editor();

// Puts every layer's records back to the state a new run starts in: no file in
// the ring, the default settings, no error, empty history, no synonyms, the
// built-in key definitions, no display attached, no hooks but the wiring's.
// Tests call it before each test so that none depends on what another left.
void reset_editor_state();

}  // namespace virno
