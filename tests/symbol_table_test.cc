// The symbol table: names matched in any letter case, value and register equates with the first
// definition winning, segment names, data sizes, EQU definitions by line, and no limit on the
// number or the length of the names.

#include "state/symbol_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tralumex {
namespace {

struct LookupCase {
  std::string_view name;
  const char* value;  // the text that replaces the equate, null when the name is no equate
};

void expect_equates(const SymbolTable& table, std::span<const LookupCase> cases) {
  for (const LookupCase& c : cases) {
    SCOPED_TRACE("name: \"" + std::string(c.name) + "\"");
    const std::optional<std::string_view> value = table.equate(c.name);
    EXPECT_EQ(table.is_equate(c.name), c.value != nullptr);
    ASSERT_EQ(value.has_value(), c.value != nullptr);
    if (value.has_value()) {
      EXPECT_EQ(*value, c.value);
    }
  }
}

TEST(SymbolTable, EmptyTableKnowsOnlyThePredefinedSegments) {
  static constexpr LookupCase cases[] = {{"COUNT", nullptr}, {"ax", nullptr}, {"", nullptr}};
  const SymbolTable table;
  expect_equates(table, cases);
  for (const std::string_view name : {"@data", "@CODE", "dgroup", "@curseg", "@fardata?"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(table.is_segment(name));
  }
  EXPECT_FALSE(table.is_segment("_DATA"));
  EXPECT_FALSE(table.is_segment(""));
  EXPECT_EQ(table.find(""), nullptr);
}

TEST(SymbolTable, ValueAndRegisterEquatesMatchInAnyCase) {
  SymbolTable table;
  table.add_equate("COUNT", "");
  table.add_equate("R", "ax");
  table.add_equate("ARG1", "[bp+4]");
  static constexpr LookupCase cases[] = {
      {"COUNT", ""},     {"count", ""},       {"Count", ""},       {"COUNT:", nullptr},
      {"COUN", nullptr}, {"COUNTS", nullptr}, {" COUNT", nullptr}, {"R", "ax"},
      {"r", "ax"},       {"arg1", "[bp+4]"},  {"", nullptr},
  };
  expect_equates(table, cases);
}

TEST(SymbolTable, FirstDefinitionStaysAndEmptyNameIsNeverStored) {
  SymbolTable table;
  const std::size_t predefined = table.size();
  table.add_equate("R", "ax");
  table.add_equate("r", "");
  table.add_equate("N", "");
  table.add_equate("n", "bx");
  table.add_equate("", "cx");
  static constexpr LookupCase cases[] = {{"R", "ax"}, {"N", ""}, {"", nullptr}};
  expect_equates(table, cases);
  EXPECT_EQ(table.size(), predefined + 2);
}

TEST(SymbolTable, KindsOfOneName) {
  SymbolTable table;
  table.add_segment("_Data");
  table.add_macro("Pushr");
  EXPECT_FALSE(table.has_far_names());
  table.add_far("Far_One");
  EXPECT_TRUE(table.find("far_one")->far);
  EXPECT_TRUE(table.is_segment("_DATA"));
  EXPECT_TRUE(table.find("PUSHR")->macro);
  EXPECT_FALSE(table.find("pushr")->segment);
  EXPECT_TRUE(table.has_far_names());
  // A segment name is no equate.
  EXPECT_FALSE(table.is_equate("_data"));
  // A field and a structure are equates of their offset and size.
  table.define("x").field = true;
  table.define("point").structure = true;
  EXPECT_EQ(table.equate("X"), std::optional<std::string_view>(""));
  EXPECT_EQ(table.equate("POINT"), std::optional<std::string_view>(""));
}

TEST(SymbolTable, TwoDifferentDataSizesLeaveNone) {
  SymbolTable table;
  Symbol& flag = table.define("flag");
  SymbolTable::add_data_size(flag, 1);
  SymbolTable::add_data_size(flag, 1);
  EXPECT_EQ(flag.data_size, 1);
  Symbol& mixed = table.define("mixed");
  SymbolTable::add_data_size(mixed, 2);
  SymbolTable::add_data_size(mixed, 4);
  SymbolTable::add_data_size(mixed, 2);
  EXPECT_EQ(mixed.data_size, 0);
  EXPECT_TRUE(mixed.size_conflict);
}

TEST(SymbolTable, EquateDefinitionsInForceByLine) {
  SymbolTable table;
  Symbol& w = table.define("W");
  table.add_version(w, 10, EquateKind::text, "word ptr");
  table.add_version(w, 20, EquateKind::value, "5");
  table.add_version(w, 30, EquateKind::text, "byte ptr");
  EXPECT_TRUE(table.finish());
  struct Row {
    std::size_t line;
    EquateKind kind;
    std::string_view text;
  };
  // Before any definition the first one holds; on a definition's own line the one before it.
  static constexpr Row rows[] = {
      {1, EquateKind::text, "word ptr"},    {10, EquateKind::text, "word ptr"},
      {11, EquateKind::text, "word ptr"},   {20, EquateKind::text, "word ptr"},
      {21, EquateKind::value, "5"},         {31, EquateKind::text, "byte ptr"},
      {9999, EquateKind::text, "byte ptr"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("line " + std::to_string(row.line));
    const TextVersion* version = table.version_at(w, row.line);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->kind, row.kind);
    EXPECT_EQ(table.text_of(*version), row.text);
  }
  EXPECT_EQ(table.version_at(table.define("other"), 5), nullptr);
}

// A definition by one name is a text when that name is a data label or a text equate, however
// long the chain; otherwise it is a value.
TEST(SymbolTable, OneNameDefinitionsAreSettledAtTheEnd) {
  SymbolTable table;
  table.add_version(table.define("A"), 1, EquateKind::maybe_text, "B");
  table.add_version(table.define("B"), 2, EquateKind::maybe_text, "C");
  table.add_version(table.define("C"), 3, EquateKind::maybe_text, "shared_data");
  table.add_version(table.define("D"), 4, EquateKind::maybe_text, "nothing");
  table.add_version(table.define("E"), 5, EquateKind::maybe_text, "E");
  table.define("SHARED_DATA").data = true;
  EXPECT_TRUE(table.finish());
  EXPECT_TRUE(table.has_text_equates());
  for (const char* name : {"A", "B", "C"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(table.version_at(*table.find(name), 9)->kind, EquateKind::text);
  }
  for (const char* name : {"D", "E"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(table.version_at(*table.find(name), 9)->kind, EquateKind::value);
  }
}

TEST(SymbolTable, TenThousandNames) {
  constexpr int count = 10000;
  SymbolTable table;
  // Every third name is a register equate, so both kinds are spread over the whole table.
  for (int i = 0; i < count; ++i) table.add_equate("N" + std::to_string(i), i % 3 == 0 ? "bx" : "");
  for (int i = 0; i < count; ++i) {
    const std::string name = "n" + std::to_string(i);
    SCOPED_TRACE(name);
    const std::optional<std::string_view> value = table.equate(name);
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(*value, i % 3 == 0 ? "bx" : "");
  }
  EXPECT_FALSE(table.is_equate("N10000"));
  EXPECT_FALSE(table.is_equate("N1:"));
}

TEST(SymbolTable, LongNameAndValue) {
  const std::string name(1000, 'q');
  const std::string value = "[bp+" + std::string(500, '4') + "]";
  SymbolTable table;
  table.add_equate("short", "");
  table.add_equate(name, value);
  ASSERT_TRUE(table.equate(name).has_value());
  EXPECT_EQ(*table.equate(name), value);
  EXPECT_FALSE(table.is_equate(std::string(999, 'q')));
  EXPECT_FALSE(table.is_equate(std::string(1001, 'q')));
  EXPECT_FALSE(table.is_equate(std::string(31, 'q')));
}

}  // namespace
}  // namespace tralumex
