// The equate table: exact, case-sensitive names, value and register entries, and no limit on the
// number or the length of the names.

#include "dispatch/equate_table.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

namespace tralumex {
namespace {

struct LookupCase {
  std::string_view name;
  int slot;         // result of search, -1 when not stored
  int value_index;  // result of equate_value_index
};

void expect_lookups(const EquateTable& table, std::span<const LookupCase> cases) {
  for (const LookupCase& c : cases) {
    SCOPED_TRACE("name: \"" + std::string(c.name) + "\"");
    EXPECT_EQ(table.search(c.name), c.slot);
    EXPECT_EQ(table.is_equate(c.name), c.slot >= 0);
    EXPECT_EQ(table.equate_value_index(c.name), c.value_index);
  }
}

TEST(EquateTable, EmptyTableKnowsNoName) {
  static constexpr LookupCase cases[] = {
      {"COUNT", -1, -1},
      {"ax", -1, -1},
      {"", -1, -1},
  };
  const EquateTable table;
  EXPECT_EQ(table.size(), 0u);
  expect_lookups(table, cases);
}

TEST(EquateTable, ValueAndRegisterEntries) {
  EquateTable table;
  table.add("COUNT", "");
  table.add("R", "ax");
  table.add("ARG1", "[bp+4]");
  static constexpr LookupCase cases[] = {
      {"COUNT", 0, -1}, {"count", -1, -1},  {"Count", -1, -1},  {"COUNT:", -1, -1},
      {"COUN", -1, -1}, {"COUNTS", -1, -1}, {" COUNT", -1, -1}, {"R", 1, 1},
      {"r", -1, -1},    {"ARG1", 2, 2},     {"", -1, -1},
  };
  expect_lookups(table, cases);
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table.equate_value(1), "ax");
  EXPECT_EQ(table.equate_value(2), "[bp+4]");
}

TEST(EquateTable, NamesDifferingInCaseOrColonAreSeparateEntries) {
  EquateTable table;
  table.add("COUNT", "");
  table.add("count", "cx");
  table.add("COUNT:", "");
  static constexpr LookupCase cases[] = {
      {"COUNT", 0, -1}, {"count", 1, 1}, {"COUNT:", 2, -1}, {"Count", -1, -1}, {"count:", -1, -1},
  };
  expect_lookups(table, cases);
  EXPECT_EQ(table.equate_value(1), "cx");
}

TEST(EquateTable, TenThousandNames) {
  constexpr int count = 10000;
  EquateTable table;
  // Every third name is a register equate, so both kinds are spread over the whole table.
  for (int i = 0; i < count; ++i) {
    const std::string name = "N" + std::to_string(i);
    table.add(name, i % 3 == 0 ? "bx" : "");
  }
  ASSERT_EQ(table.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string name = "N" + std::to_string(i);
    SCOPED_TRACE(name);
    ASSERT_EQ(table.search(name), i);
    ASSERT_EQ(table.equate_value_index(name), i % 3 == 0 ? i : -1);
  }
  EXPECT_EQ(table.equate_value(9999), "bx");
  EXPECT_FALSE(table.is_equate("N10000"));
  EXPECT_FALSE(table.is_equate("n1"));
}

TEST(EquateTable, LongNameAndValue) {
  const std::string name(1000, 'q');
  const std::string value = "[bp+" + std::string(500, '4') + "]";
  EquateTable table;
  table.add("short", "");
  table.add(name, value);
  EXPECT_EQ(table.search(name), 1);
  EXPECT_EQ(table.equate_value_index(name), 1);
  EXPECT_EQ(table.equate_value(1), value);
  EXPECT_FALSE(table.is_equate(std::string(999, 'q')));
  EXPECT_FALSE(table.is_equate(std::string(1001, 'q')));
  EXPECT_FALSE(table.is_equate(std::string(31, 'q')));
}

}  // namespace
}  // namespace tralumex
