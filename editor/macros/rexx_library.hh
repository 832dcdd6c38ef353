// The external REXX interpreter's library: which file is loaded, the entry
// points of the REXX SAA interface as a table, and the addresses the editor
// calls once they are resolved.
#pragma once

#define INCL_REXXSAA
#include <rexxsaa.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace virno {

// The two interpreter choices; on Linux both are the same SAA library.
enum class RexxKind : uint8_t { none, rexxsaa, personal };

// The entry points the editor calls, one slot each.
struct RexxApi {
    decltype(&::RexxStart) start = nullptr;
    decltype(&::RexxVariablePool) variable_pool = nullptr;
    decltype(&::RexxRegisterSubcomExe) register_subcom = nullptr;
    decltype(&::RexxDeregisterSubcom) deregister_subcom = nullptr;
    decltype(&::RexxRegisterExitExe) register_exit = nullptr;
    decltype(&::RexxDeregisterExit) deregister_exit = nullptr;
    decltype(&::RexxQueryMacro) query_macro = nullptr;
    decltype(&::RexxSetHalt) set_halt = nullptr;
    // Not in the interface's list, but the library's own allocator must free
    // what it allocated and allocate what it frees; malloc and free without them.
    decltype(&::RexxAllocateMemory) allocate = nullptr;
    decltype(&::RexxFreeMemory) free_memory = nullptr;

    void* allocate_block(size_t bytes) const;
    void free_block(void* block) const;
};

// One row of an interpreter's table: a module to load (slot kModuleRow), or an
// entry point of the module above it with the slot that receives its address
// (kNotCalled: listed by the interface, not called by the editor, so it need
// not resolve).
inline constexpr uint8_t kModuleRow = 0xFF;
inline constexpr uint8_t kNotCalled = 0xFE;
struct RexxEntryRow {
    std::string_view name;
    uint8_t slot;
};

// The tables of the two interpreters, in the interface's order.
std::span<const RexxEntryRow> rexx_entry_table(RexxKind kind);

// The files tried for every module, in order: $VIRNO_REXX_LIBRARY alone when
// it is set, else libregina.so.3 then libregina.so.
std::vector<std::string> rexx_library_files();

// Loads the modules of `kind`'s table and resolves its rows (by name, then by
// the name in upper case); false, with `api` cleared, at the first failure.
bool load_rexx_library(RexxKind kind, RexxApi& api);

}  // namespace virno
