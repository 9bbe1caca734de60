/*
 * Checks how the text of one operand becomes an expression result: the text to write, a size
 * suffix, segment, base and index registers, and a set of flags. Each result is flattened by
 * dump_expression into one string and compared whole. Most tests hand a table of rows to a shared
 * loop that knows a few equates; the tests that need other symbols, or two operands on one
 * translator, set up their own context. The last test has no written expectations: it holds the
 * quick path of translate against translate_in_full, down to where the reader stopped.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "expression_dump.h"
#include "operands/expression.h"
#include "test_support.h"

namespace tralumex {
namespace {

using test::dump_expression;
using test::visible;

// Both fields are views and own nothing, so a row must point at text that outlives the loop, as
// the string literals in these tables do.
struct ExpressionCase {
  std::string_view text;
  std::string_view results;  ///< dump_expression after the translation
};

/// Translates each row's text on a fresh translator that knows the value equates COUNT and N and
/// the register equates R ("ax") and ARG1 ("[bp+4]").
void expect_expressions(std::span<const ExpressionCase> cases, bool data_statement = false) {
  for (const ExpressionCase& c : cases) {
    SCOPED_TRACE("text: " + visible(c.text));
    // Table and translator are made anew for each row, because flags such as equate_seen stay in
    // the translator's state after a call and could colour the next row.
    SymbolTable equates;
    // COUNT and N come out under their own name behind a '!', so COUNT+1 gives !COUNT+1. R and
    // ARG1 come out as their text instead: R gives ax with the address flag.
    equates.add_equate("COUNT", "");
    equates.add_equate("N", "");
    equates.add_equate("R", "ax");
    equates.add_equate("ARG1", "[bp+4]");
    ExpressionTranslator t;
    // The context takes the table by pointer, so the table has to live through the call.
    t.translate(c.text, {&equates, data_statement});
    // The dump shows a register, suffix or flag only when it is set, so comparing the whole string
    // catches an extra flag as well as a missing one.
    EXPECT_EQ(dump_expression(t), c.results);
  }
}

// The order of appearance, not the kind of register, decides the roles: [si][bx] has base si and
// index bx. Registers after the second are appended to the index, so [bx+si+di] gives index sidi.
// What is no register goes to out, with its sign if negative: [bp+si-6] leaves -6.
TEST(TranslateExpression, RegistersAndMemoryReferences) {
  static constexpr ExpressionCase cases[] = {
      {"ax", R"(out="" base="ax" base)"},
      {"al", R"(out="" suffix=".b" base="al" base)"},
      {"eax", R"(out="" base="eax" base)"},
      {"[bx]", R"(out="" base="bx" memory base)"},
      {"[5]", R"(out="5" memory)"},
      {"[bx+si+4]", R"(out="4" base="bx" index="si" memory base index)"},
      {"[bp+si-6]", R"(out="-6" base="bp" index="si" memory base index)"},
      {"[bx+10h]", R"(out="$10" base="bx" memory base)"},
      {"word ptr [bp-2]", R"(out="-2" suffix=".w" base="bp" memory base)"},
      {"byte ptr [bx]", R"(out="" suffix=".b" base="bx" memory base)"},
      {"table[bx]", R"(out="table" base="bx" memory base)"},
      {"2[bx]", R"(out="2" base="bx" memory base)"},
      {"[si][bx]", R"(out="" base="si" index="bx" memory base index)"},
      {"[bx+si+di]", R"(out="" base="bx" index="sidi" memory base index)"},
      // No '+' is written before a part that gave no text.
      {"5+bx", R"(out="5" base="bx" base)"},
      // A group left open gets no closing bracket.
      {"[bx", R"(out="" base="bx" memory base)"},
  };
  expect_expressions(cases);
}

// A factor stays with its register, on the side where it was written: 2*ebx is not turned into
// ebx*2. A scaled register that comes first is still the base, as in [ebx*4+esi].
TEST(TranslateExpression, ScaleFactors) {
  static constexpr ExpressionCase cases[] = {
      {"[ebx*4+esi]", R"(out="" base="ebx*4" index="esi" memory base index)"},
      {"[esi+2*ebx]", R"(out="" base="esi" index="2*ebx" memory base index)"},
      {"[2*eax]", R"(out="" base="2*eax" memory base)"},
      {"[bx+si*2]", R"(out="" base="bx" index="si*2" memory base index)"},
      {"[ebx+ecx*4+8]", R"(out="8" base="ebx" index="ecx*4" memory base index)"},
  };
  expect_expressions(cases);
}

// An override alone does not make a memory reference of a number: es:x has the memory flag,
// es:100h has not. The register keeps its letter case.
TEST(TranslateExpression, SegmentOverrides) {
  static constexpr ExpressionCase cases[] = {
      {"es:[di]", R"(out="" segment="es" base="di" segment memory base)"},
      {"ES:[SI+2]", R"(out="2" segment="ES" base="SI" segment memory base)"},
      {"es:x", R"(out="x" segment="es" segment memory)"},
      {"es:100h", R"(out="$100" segment="es" segment)"},
      {"cs", R"(out="" segment="cs" segment memory)"},
      // A name before ':' that is no segment register is written with it.
      {"grp:lbl", R"(out="grp:lbl" memory)"},
  };
  expect_expressions(cases);
}

// The memory flag comes from a name, so 10/4 has none and x shr 1 has it; offset and seg take it
// away again. Round brackets become square ones, and shl and shr become a single '<' or '>'. Text
// after dup is not written: 10 dup (?) leaves 10.
TEST(TranslateExpression, ValuesNamesAndOperators) {
  static constexpr ExpressionCase cases[] = {
      {"5", R"(out="5")"},
      {"0FFh", R"(out="$0FF")"},
      {"-5", R"(out="-5")"},
      {"+5", R"(out="5")"},
      {"label+2", R"(out="label+2" memory)"},
      {"$+2", R"(out="*+2")"},
      {"(a+b)*2", R"(out="[a+b]*2" memory)"},
      {"(5)", R"(out="[5]")"},
      {"(a+b", R"(out="[a+b" memory)"},
      {"10/4", R"(out="10/4")"},
      {"10\\4", R"(out="10\4")"},
      {"not 5", R"(out="~5")"},
      {"x and 0Fh", R"(out="x&$0F" memory)"},
      {"a mod 3", R"(out="a%3" memory)"},
      {"x xor y", R"(out="x^y" memory)"},
      {"x shr 1", R"(out="x>1" memory)"},
      {"x or y", R"(out="x|y" memory)"},
      {"x or 1", R"(out="x|1" memory)"},
      {"1 or x", R"(out="1|x" memory)"},
      {"(a shl 2) or 1", R"(out="[a<2]|1" memory)"},
      {"not x", R"(out="~x" memory)"},
      {"offset msg", R"(out=":msg" offset)"},
      {"seg msg", R"(out="\msg" offset)"},
      {"dword ptr x", R"(out="x" suffix=".l" memory)"},
      {"short lab", R"(out="lab" suffix=".s" memory)"},
      {"far ptr lab", R"(out="lab" memory)"},
      {"x y", R"(out="xy" memory)"},
      {"10 dup (?)", R"(out="10" dup)"},
      {"PARA x", R"(out="")"},
  };
  expect_expressions(cases);
}

// What was written before the unreadable character is kept: x.5 leaves x, while #5 fails at once
// and leaves nothing.
TEST(TranslateExpression, UnreadableTextEndsTheTranslation) {
  static constexpr ExpressionCase cases[] = {
      {"x.", R"(out="x" memory)"}, {"x.5", R"(out="x" memory)"}, {"#5", R"(out="")"},
      {"@", R"(out="@" memory)"},  {"a=b", R"(out="a" memory)"},
  };
  expect_expressions(cases);
}

// A '.' before a name becomes '+', but only if something was written before it: x.y gives x+y,
// [bx].next just next. A '$' starts a name when a name character other than a digit follows;
// otherwise it is the location counter, so $1 gives * and drops the 1.
TEST(TranslateExpression, NamesFieldsAndRealNumbersOfRealCode) {
  static constexpr ExpressionCase cases[] = {
      {"@@loop", R"(out="@@loop" memory)"},
      {"LDIV@", R"(out="LDIV@" memory)"},
      {"x.y", R"(out="x+y" memory)"},
      {"[bx].next", R"(out="next" base="bx" memory base)"},
      {"[bx+si].next", R"(out="next" base="bx" index="si" memory base index)"},
      {".f", R"(out="f" memory)"},
      {"a._b.@c.?d", R"(out="a+_b+@c+?d" memory)"},
      {"$$IF53", R"(out="$$IF53" memory)"},
      {"$_x+$@y+$?z", R"(out="$_x+$@y+$?z" memory)"},
      {"msg$", R"(out="msg$" memory)"},
      {"$", R"(out="*")"},
      {"$1", R"(out="*")"},
      {"short $$x", R"(out="$$x" suffix=".s" memory)"},
      {"80.0", R"(out="80.0")"},
      {"1.5e10", R"(out="1.5e10")"},
      {"2.5E-3", R"(out="2.5E-3")"},
      {"2.5e+3", R"(out="2.5e+3")"},
      // An exponent needs a digit; what is left is joined as a name.
      {"1.5e", R"(out="1.5e" memory)"},
      {"1.", R"(out="1")"},
  };
  expect_expressions(cases);
}

TEST(TranslateExpression, SegmentNamesAreValues) {
  SymbolTable symbols;
  // Only _DATA is defined here. It is found as _data too, while _TEXT stays an ordinary name with
  // the memory flag. The other names without that flag, such as @data and DGROUP, are known
  // without being added.
  symbols.add_segment("_DATA");
  const ExprContext context{&symbols, false, true};
  struct Row {
    std::string_view text, results;
  };
  static constexpr Row rows[] = {
      {"@data", R"(out="@data")"},
      {"_data", R"(out="_data")"},
      {"DGROUP", R"(out="DGROUP")"},
      {"@fardata?", R"(out="@fardata?")"},
      {"@curseg", R"(out="@curseg")"},
      {"seg _DATA", R"(out="\_DATA" offset)"},
      // Before a ':' the name is the segment of what follows, left out.
      {"_DATA:x", R"(out="x" memory)"},
      {"_TEXT", R"(out="_TEXT" memory)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("text: " + std::string(row.text));
    ExpressionTranslator t;
    t.translate(row.text, context);
    EXPECT_EQ(dump_expression(t), row.results);
  }
}

// Strings are written in single quotes, so an apostrophe inside a double-quoted one has to be
// doubled: "it's" gives 'it''s'.
TEST(TranslateExpression, QuotedStrings) {
  static constexpr ExpressionCase cases[] = {
      {"'a'", R"(out="'a'")"},          {"\"a b\"", R"(out="'a b'")"}, {"'a b'", R"(out="'a b'")"},
      {"\"it's\"", R"(out="'it''s'")"}, {"'a'+1", R"(out="'a'+1")"},
  };
  expect_expressions(cases);
  // Inside a data definition a double-quoted string keeps its quotes and reads as a name.
  static constexpr ExpressionCase data_cases[] = {
      {"\"a b\"", R"(out=""a b"" memory)"},
      {"\"it's\"", R"(out=""it's"" memory)"},
      {"'a b'", R"(out="'a b'")"},
  };
  expect_expressions(data_cases, true);
}

// The text of an equate is copied, not translated: ARG1 leaves [bp+4] in out and sets no base,
// unlike the same text written as an operand. In offset COUNT+bx the register is recorded as base
// and also written to out.
TEST(TranslateExpression, Equates) {
  static constexpr ExpressionCase cases[] = {
      {"COUNT+1", R"(out="!COUNT+1")"},
      {"count", R"(out="!count")"},
      {"[bx+N]", R"(out="!N" base="bx" memory base)"},
      {"R", R"(out="ax" address)"},
      {"ARG1", R"(out="[bp+4]" address)"},
      // Read at the sum level, the equate leaves equate_seen set for the rest of the operand.
      {"offset COUNT", R"(out=":!COUNT" offset equate)"},
      // ... so the next recognised word of a factor is written as it stands.
      {"offset COUNT+bx", R"(out=":!COUNT+bx" base="bx" base offset)"},
  };
  expect_expressions(cases);
}

TEST(TranslateExpression, EquateSeenDoesNotReachTheNextOperand) {
  SymbolTable equates;
  equates.add_equate("COUNT", "");
  const ExprContext context{&equates, false};
  ExpressionTranslator t;
  t.translate("offset COUNT", context);
  // Unless the first operand really leaves the flag set, the second one proves nothing, so the
  // test stops here.
  ASSERT_TRUE(t.state().expr_flags.equate_seen);
  // The operand starts with a register on purpose: a flag left over would write ax into out, as it
  // does with bx after offset COUNT.
  t.translate("ax+5", context);
  EXPECT_EQ(dump_expression(t), R"(out="5" base="ax" base)");
}

// Operands that a register alone makes are translated without the whole grammar: the result, and
// where the reader stops, must be the grammar's, for them and for the texts just beside them.
TEST(TranslateExpression, ShortcutsGiveTheGrammarsResult) {
  // Near misses matter as much as hits: axe, ax1 and 10hx begin like a register or a number but
  // are neither, and the number of thirty digits would not fit a 64-bit integer.
  static constexpr std::string_view texts[] = {
      "ax",
      "  ax",
      "ax  ",
      "\tAX\t",
      "al",
      "Ah",
      "eax",
      "esp",
      "cs",
      "es",
      "ax*2",
      "ax+1",
      "ax:",
      "ax bx",
      "a",
      "axe",
      "ax1",
      "byte",
      "ptr",
      "COUNT",
      "R",
      "5",
      "",
      "  ",
      "[ax]",
      "ax;",
      "ax,",
      "st",
      "dup",
      "offset",
      "eaxebxecx",
      "$ax",
      "ax$",
      "_ax",
      "ax\r",
      // and a number alone
      "5",
      " 12 ",
      "0",
      "007",
      "10h",
      "0FFh",
      "0ffH ",
      "FFh",
      "12AB",
      "12ABh",
      "1010b",
      "10d",
      "17o",
      "8q",
      "1 2",
      "10hx",
      "10h h",
      "1.5",
      "1e3",
      "10 dup",
      "10dup",
      "5+3",
      "5*ax",
      "-5",
      "123456789012345678901234567890",
      "1h2",
  };
  SymbolTable equates;
  equates.add_equate("COUNT", "");
  equates.add_equate("R", "ax");
  for (const std::string_view text : texts) {
    SCOPED_TRACE("text: " + visible(text));
    // Each text runs without a symbol table, then with one outside and inside a data statement,
    // since COUNT and R are equates only where the table is given.
    for (const ExprContext& context :
         {ExprContext{}, ExprContext{&equates, false, true, nullptr, false, true},
          ExprContext{&equates, true, false, nullptr, true, false}}) {
      // Two translators are needed because both reader states are compared after both calls.
      ExpressionTranslator quick, full;
      const ExpressionResult& a = quick.translate(text, context);
      const ExpressionResult& b = full.translate_in_full(text, context);
      EXPECT_EQ(a, b) << dump_expression(quick) << " / " << dump_expression(full);
      // Equal results can hide a different stopping place: a shortcut that stopped before the
      // blanks of "ax  " while the grammar read past them would pass the check above and fail
      // here.
      EXPECT_EQ(quick.state().expr_cursor, full.state().expr_cursor);
      EXPECT_EQ(quick.state().expr_char, full.state().expr_char);
      EXPECT_EQ(quick.state().expr_flags, full.state().expr_flags);
    }
  }
}

}  // namespace
}  // namespace tralumex
