// An app file.
#include "editor/core/ring.hh"
