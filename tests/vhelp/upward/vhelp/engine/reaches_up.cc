// A file of the engine that includes from the screen above it, and from the editor:
// the layer check must find both.
#include "vhelp/ui/screen.hh"
#include "editor/core/settings.hh"
