// Loading the interpreter's library with the dynamic loader and resolving the
// entry points of its table.
#include "editor/macros/rexx_library.hh"

#include <dlfcn.h>

#include <cctype>
#include <cstdlib>

namespace virno {
namespace {

// Slots of RexxApi, in the order of its members.
enum : uint8_t {
    kStart, kVariablePool, kRegisterSubcom, kDeregisterSubcom, kRegisterExit, kDeregisterExit,
    kQueryMacro, kSetHalt, kSlotCount
};

void*& slot_of(RexxApi& api, uint8_t slot) {
    void** slots[kSlotCount] = {
        reinterpret_cast<void**>(&api.start),          reinterpret_cast<void**>(&api.variable_pool),
        reinterpret_cast<void**>(&api.register_subcom), reinterpret_cast<void**>(&api.deregister_subcom),
        reinterpret_cast<void**>(&api.register_exit),  reinterpret_cast<void**>(&api.deregister_exit),
        reinterpret_cast<void**>(&api.query_macro),    reinterpret_cast<void**>(&api.set_halt),
    };
    return *slots[slot];
}

// The entry points of one module set, sorted as the interface lists them.
#define REXX_ENTRY_ROWS                                                                                       \
    {"RexxAddMacro", kNotCalled}, {"RexxClearMacroSpace", kNotCalled}, {"RexxDeregisterExit", kDeregisterExit}, \
        {"RexxDeregisterFunction", kNotCalled}, {"RexxDeregisterSubcom", kDeregisterSubcom},                   \
        {"RexxDropMacro", kNotCalled}, {"RexxLoadMacroSpace", kNotCalled}, {"RexxQueryExit", kNotCalled},      \
        {"RexxQueryFunction", kNotCalled}, {"RexxQueryMacro", kQueryMacro}, {"RexxQuerySubcom", kNotCalled},   \
        {"RexxRegisterExitDll", kNotCalled}, {"RexxRegisterExitExe", kRegisterExit},                          \
        {"RexxRegisterFunctionDll", kNotCalled}, {"RexxRegisterFunctionExe", kNotCalled},                     \
        {"RexxRegisterSubcomDll", kNotCalled}, {"RexxRegisterSubcomExe", kRegisterSubcom},                    \
        {"RexxReorderMacro", kNotCalled}, {"RexxSaveMacroSpace", kNotCalled}

// REXXSAA: the interpreter's module, then the API module.
constexpr RexxEntryRow kRexxSaaRows[] = {
    {"REXX", kModuleRow},
    {"RexxResetTrace", kNotCalled},      // the library need not have it
    {"RexxSetHalt", kSetHalt},
    {"RexxSetTrace", kNotCalled},        // the library need not have it
    {"RexxStart", kStart},
    {"RexxVariablePool", kVariablePool},
    {"REXXAPI", kModuleRow},
    REXX_ENTRY_ROWS,
};

// Personal REXX: one module with the same entry points in the same order.
constexpr RexxEntryRow kPersonalRows[] = {
    {"PREXXA", kModuleRow},
    {"RexxResetTrace", kNotCalled},
    {"RexxSetHalt", kSetHalt},
    {"RexxSetTrace", kNotCalled},
    {"RexxStart", kStart},
    {"RexxVariablePool", kVariablePool},
    REXX_ENTRY_ROWS,
};
#undef REXX_ENTRY_ROWS

void* open_library() {
    for (const std::string& file : rexx_library_files())
        if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    return nullptr;
}

void* resolve(void* handle, std::string_view name) {
    std::string text(name);
    if (void* p = dlsym(handle, text.c_str())) return p;
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return dlsym(handle, text.c_str());
}

}  // namespace

void* RexxApi::allocate_block(size_t bytes) const {
    return allocate ? allocate(static_cast<ULONG>(bytes)) : std::malloc(bytes);
}

void RexxApi::free_block(void* block) const {
    if (!block) return;
    if (free_memory) free_memory(block);
    else std::free(block);
}

std::span<const RexxEntryRow> rexx_entry_table(RexxKind kind) {
    if (kind == RexxKind::personal) return kPersonalRows;
    if (kind == RexxKind::rexxsaa) return kRexxSaaRows;
    return {};
}

std::vector<std::string> rexx_library_files() {
    const char* chosen = std::getenv("VIRNO_REXX_LIBRARY");
    if (chosen && *chosen) return {chosen};
    return {"libregina.so.3", "libregina.so"};
}

bool load_rexx_library(RexxKind kind, RexxApi& api) {
    api = RexxApi{};
    void* handle = nullptr;
    for (const RexxEntryRow& row : rexx_entry_table(kind)) {
        if (row.slot == kModuleRow) {
            // Every module of the table is the one library; the loader hands
            // back the same handle for it.
            handle = open_library();
            if (!handle) break;
            continue;
        }
        void* address = handle ? resolve(handle, row.name) : nullptr;
        if (row.slot == kNotCalled) continue;
        if (!address) {
            handle = nullptr;
            break;
        }
        slot_of(api, row.slot) = address;
    }
    if (!handle) {
        api = RexxApi{};
        return false;
    }
    api.allocate = reinterpret_cast<decltype(api.allocate)>(resolve(handle, "RexxAllocateMemory"));
    api.free_memory = reinterpret_cast<decltype(api.free_memory)>(resolve(handle, "RexxFreeMemory"));
    return true;
}

}  // namespace virno
