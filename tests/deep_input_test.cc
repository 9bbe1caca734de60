#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/command/run.h"
#include "operands/expression.h"

namespace tralumex {
namespace {

/// `piece` written `count` times.
std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

constexpr std::size_t bound = ExpressionTranslator::max_nesting;

TEST(DeepInput, LongOperandIsTranslatedWhole) {
  // 10,001 characters: a sum of names, read by a loop rather than by recursion.
  const std::string source = "\tmov ax, " + repeated("a+", 5000) + "1\n";
  EXPECT_EQ(translate_text(source), "\tmove\t" + repeated("a+", 5000) + "1,ax\n");
}

TEST(DeepInput, ManyRegistersGoToTheIndexText) {
  const std::string source = "\tmov ax, [bx" + repeated("+si", 49999) + "]\n";
  EXPECT_EQ(translate_text(source), "\tmove\t(bx," + repeated("si", 49999) + "),ax\n");
}

TEST(DeepInput, ManyRepeatPrefixesOnOneLine) {
  // Each prefix writes the separator left by the statement once more at the end.
  const std::string source = "\t" + repeated("rep ", 100000) + "movsb\n";
  EXPECT_EQ(translate_text(source),
            "\t" + repeated("rep ", 100000) + "movs.b\n\n" + repeated("\n", 100000));
}

struct NestingCase {
  const char* what;
  std::size_t depth;
  std::string source;
  std::string expected;
};

// A group or an operator chain below the bound translates whole; the level beyond it ends the
// text, and the groups still open get no closing bracket.
TEST(DeepInput, NestingBeyondTheBoundEndsTheText) {
  const NestingCase cases[] = {
      {"groups", bound - 1,
       "\tmov ax, " + repeated("(", bound - 1) + "1" + repeated(")", bound - 1) + "\n",
       "\tmove\t#" + repeated("[", bound - 1) + "1" + repeated("]", bound - 1) + ",ax\n"},
      {"groups", bound, "\tmov ax, " + repeated("(", bound) + "1" + repeated(")", bound) + "\n",
       "\tmove\t#" + repeated("[", bound) + "1" + repeated("]", bound) + ",ax\n"},
      {"groups", bound + 1,
       "\tmov ax, " + repeated("(", bound + 1) + "1" + repeated(")", bound + 1) + "\n",
       "\tmove\t#" + repeated("[", bound) + ",ax\n"},
      {"groups", 100000, "\tmov ax, " + repeated("(", 100000) + "1" + repeated(")", 100000) + "\n",
       "\tmove\t#" + repeated("[", bound) + ",ax\n"},
      {"operator words", bound - 1, "\tmov ax, " + repeated("not ", bound - 1) + "1\n",
       "\tmove\t#" + repeated("~", bound - 1) + "1,ax\n"},
      {"operator words", bound, "\tmov ax, " + repeated("not ", bound) + "1\n",
       "\tmove\t#" + repeated("~", bound) + "1,ax\n"},
      {"operator words", bound + 1, "\tmov ax, " + repeated("not ", bound + 1) + "1\n",
       "\tmove\t#" + repeated("~", bound) + ",ax\n"},
      {"operator words", 100000, "\tmov ax, " + repeated("not ", 100000) + "1\n",
       "\tmove\t#" + repeated("~", bound) + ",ax\n"},
      // Brackets write nothing, and the register lies beyond the bound.
      {"brackets", 100000,
       "\tmov ax, " + repeated("[", 100000) + "bx" + repeated("]", 100000) + "\n", "\tmove\t,ax\n"},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " nested " + std::to_string(c.depth) + " deep");
    EXPECT_EQ(translate_text(c.source), c.expected);
  }
}

// The bound counts the levels open at one time, not the groups of a conversion.
TEST(DeepInput, GroupsOneAfterAnotherAreNotBounded) {
  const std::size_t count = bound + 10;
  const std::string group = "\tmov ax, (1)\n";
  const std::string dup = "\tdb 2 dup (1)\n";
  EXPECT_EQ(translate_text(repeated(group, count)), repeated("\tmove\t#[1],ax\n", count));
  EXPECT_EQ(translate_text("\tmov ax, " + repeated("(1)+", count) + "1\n"),
            "\tmove\t#" + repeated("[1]+", count) + "1,ax\n");
  EXPECT_EQ(translate_text(repeated(dup, count)), repeated("\trept 2\n\tdc.b  1\n\tendr\n", count));
}

TEST(DeepInput, LineAfterADeepOneIsUntouched) {
  const std::string source =
      "\tmov ax, " + repeated("(", 100000) + "1" + repeated(")", 100000) + "\n\tmov ax, bx\n";
  EXPECT_EQ(translate_text(source), "\tmove\t#" + repeated("[", bound) + ",ax\n\tmove\t bx,ax\n");
}

}  // namespace
}  // namespace tralumex
