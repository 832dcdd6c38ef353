// A core file that reaches up.
#include "editor/app/startup.hh"
