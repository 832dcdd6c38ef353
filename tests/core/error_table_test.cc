/*
 * Pins how an error number and operand become message text, which return code a number yields, and
 * which numbers have no row in the table.
 */
#include "editor/core/error_table.hh"

#include <gtest/gtest.h>

namespace virno {
namespace {

TEST(ErrorTable, FormatsOperandAndDropsEmptyOperandColon) {
    struct Case { int number; const char* operand; const char* expected; };
    // Error 3 takes no operand, so "ignored" vanishes; error 82 sets its operand inside quotes
    // instead of after a colon.
    const Case cases[] = {
        {21, "xyz", "Error 21: Invalid command: xyz"},
        {1, "", "Error 1: Invalid operand"},
        {3, "", "Error 3: Too few operands"},
        {3, "ignored", "Error 3: Too few operands"},
        {31, "x.c", "Error 31: File already exists - use FFILE/SSAVE x.c"},
        {82, "m.vex", "Error 82: Error in REXX macro \"m.vex\""},
        {109, "", "Error 109: Unmatched \"/*\" or quote"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_error(c.number, c.operand), c.expected) << c.number;
}

TEST(ErrorTable, ReturnCodesByNumber) {
    struct Case { int number; int rc; };
    // Codes are shared (21 and 71 both give -1), so a code cannot be turned back into its number.
    const Case cases[] = {{53, -3}, {21, -1}, {71, -1}, {17, 2}, {50, 2}, {6, 5}, {22, 12},
                          {57, 13}, {7, 20}, {9, 28}, {91, 94}, {92, 95}, {80, 96}, {84, 97},
                          {94, 98}, {125, 98}, {151, 99}, {149, 100}};
    for (const Case& c : cases) EXPECT_EQ(error_return_code(c.number), c.rc) << c.number;
}

TEST(ErrorTable, UnlistedNumbersHaveNoRow) {
    // A number without a row yields a null entry and an empty message, even with an operand.
    for (int n : {0, 77, 105, 110, 126, 130, 135, 148, 150, 161, 165}) {
        EXPECT_EQ(find_error(n), nullptr) << n;
        EXPECT_EQ(error_message(n, "x"), "");
    }
    // Adding or removing a row means changing this count too.
    EXPECT_EQ(error_table().size(), 152u);
    for (const ErrorEntry& e : error_table()) EXPECT_NE(e.return_code, 0) << e.number;
}

}  // namespace
}  // namespace virno
