/*
 * Puts one instruction through translate_text and compares the whole result.
 */
#include <gtest/gtest.h>

#include "driver/run.h"

// The operands swap, and bx keeps the blank before it.
TEST(Smoke, Mov) { EXPECT_EQ(tralumex::translate_text("\tmov ax, bx\n"), "\tmove\t bx,ax\n"); }
