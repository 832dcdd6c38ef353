// The interpreters' entry-point tables and the loading of the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "editor/macros/rexx_library.hh"

namespace virno {
namespace {

std::vector<std::string_view> entries(RexxKind kind) {
    std::vector<std::string_view> names;
    for (const RexxEntryRow& row : rexx_entry_table(kind))
        if (row.slot != kModuleRow) names.push_back(row.name);
    return names;
}

TEST(RexxLibraryTest, EachTableListsTheInterfacesEntryPointsInItsOrder) {
    for (RexxKind kind : {RexxKind::rexxsaa, RexxKind::personal}) {
        const auto table = rexx_entry_table(kind);
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.front().slot, kModuleRow) << "a table begins with its module";
        EXPECT_EQ(entries(kind).size(), 24u);
        // REXXSAA's two modules each list their entry points by name.
        if (kind == RexxKind::rexxsaa) {
            for (size_t i = 1; i < table.size(); ++i) {
                if (table[i].slot != kModuleRow && table[i - 1].slot != kModuleRow) {
                    EXPECT_LT(table[i - 1].name, table[i].name);
                }
            }
        }
        // Each slot the editor calls is filled by exactly one row.
        std::multiset<uint8_t> slots;
        for (const RexxEntryRow& row : table)
            if (row.slot != kModuleRow && row.slot != kNotCalled) slots.insert(row.slot);
        EXPECT_EQ(slots.size(), 8u);
        EXPECT_EQ(std::set<uint8_t>(slots.begin(), slots.end()).size(), 8u);
    }
    // Personal REXX: its one module has the same entry points in the same order.
    EXPECT_EQ(entries(RexxKind::rexxsaa), entries(RexxKind::personal));
    EXPECT_TRUE(rexx_entry_table(RexxKind::none).empty());
}

TEST(RexxLibraryTest, TheInstalledLibraryResolvesEveryCalledEntryPoint) {
    unsetenv("VIRNO_REXX_LIBRARY");
    RexxApi api;
    ASSERT_TRUE(load_rexx_library(RexxKind::rexxsaa, api));
    EXPECT_NE(api.start, nullptr);
    EXPECT_NE(api.variable_pool, nullptr);
    EXPECT_NE(api.register_subcom, nullptr);
    EXPECT_NE(api.deregister_subcom, nullptr);
    EXPECT_NE(api.register_exit, nullptr);
    EXPECT_NE(api.deregister_exit, nullptr);
    EXPECT_NE(api.query_macro, nullptr);
    EXPECT_NE(api.set_halt, nullptr);
}

// A library that loads but is no REXX interpreter is refused, and so is a
// file that is not there.
TEST(RexxLibraryTest, ALibraryWithoutTheEntryPointsIsRefused) {
    for (const char* file : {"libm.so.6", "/nonexistent/librexx.so"}) {
        setenv("VIRNO_REXX_LIBRARY", file, 1);
        RexxApi api;
        EXPECT_FALSE(load_rexx_library(RexxKind::rexxsaa, api)) << file;
        EXPECT_EQ(api.start, nullptr);
    }
    unsetenv("VIRNO_REXX_LIBRARY");
    EXPECT_EQ(rexx_library_files(), (std::vector<std::string>{"libregina.so.3", "libregina.so"}));
}

}  // namespace
}  // namespace virno
