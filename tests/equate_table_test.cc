// The equate table: exact, case-sensitive names, value and register entries, the first definition
// winning, and no limit on the number or the length of the names.

#include "state/equate_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tralumex {
namespace {

// An empty value and a null one differ: "" means the name is stored without a text, null that it
// is not stored.
struct LookupCase {
  std::string_view name;
  const char* value;  // the stored value text, null when the name is not stored
};

// Asks both is_equate and search about a name, so that the two cannot drift apart.
void expect_lookups(const EquateTable& table, std::span<const LookupCase> cases) {
  for (const LookupCase& c : cases) {
    SCOPED_TRACE("name: \"" + std::string(c.name) + "\"");
    const std::optional<std::string_view> value = table.search(c.name);
    EXPECT_EQ(table.is_equate(c.name), c.value != nullptr);
    // Has to be an ASSERT: it returns from the helper when the two disagree, before a null c.value
    // could be compared as text. The remaining cases are then skipped.
    ASSERT_EQ(value.has_value(), c.value != nullptr);
    if (value.has_value()) {
      EXPECT_EQ(*value, c.value);
    }
  }
}

TEST(EquateTable, EmptyTableKnowsNoName) {
  static constexpr LookupCase cases[] = {{"COUNT", nullptr}, {"ax", nullptr}, {"", nullptr}};
  const EquateTable table;
  EXPECT_EQ(table.size(), 0u);
  expect_lookups(table, cases);
}

TEST(EquateTable, ValueAndRegisterEntries) {
  EquateTable table;
  table.add("COUNT", "");
  table.add("R", "ax");
  table.add("ARG1", "[bp+4]");
  // Near misses of "COUNT" must all fail: another case, a colon or letter more, a letter less, a
  // space in front.
  static constexpr LookupCase cases[] = {
      {"COUNT", ""},     {"count", nullptr},  {"Count", nullptr},  {"COUNT:", nullptr},
      {"COUN", nullptr}, {"COUNTS", nullptr}, {" COUNT", nullptr}, {"R", "ax"},
      {"r", nullptr},    {"ARG1", "[bp+4]"},  {"", nullptr},
  };
  expect_lookups(table, cases);
  EXPECT_EQ(table.size(), 3u);
}

TEST(EquateTable, NamesDifferingInCaseOrColonAreSeparateEntries) {
  EquateTable table;
  table.add("COUNT", "");
  table.add("count", "cx");
  table.add("COUNT:", "");
  static constexpr LookupCase cases[] = {
      {"COUNT", ""}, {"count", "cx"}, {"COUNT:", ""}, {"Count", nullptr}, {"count:", nullptr},
  };
  expect_lookups(table, cases);
}

// The first definition stays in both directions: "ax" is not cleared by "", and an empty value is
// not filled in later by "bx". Two names remain, as the empty one is dropped.
TEST(EquateTable, FirstDefinitionStaysAndEmptyNameIsNeverStored) {
  EquateTable table;
  table.add("R", "ax");
  table.add("R", "");
  table.add("N", "");
  table.add("N", "bx");
  table.add("", "cx");
  static constexpr LookupCase cases[] = {{"R", "ax"}, {"N", ""}, {"", nullptr}};
  expect_lookups(table, cases);
  EXPECT_EQ(table.size(), 2u);
}

TEST(EquateTable, TenThousandNames) {
  constexpr int count = 10000;
  EquateTable table;
  // Every third name is a register equate, so both kinds are spread over the whole table.
  for (int i = 0; i < count; ++i) table.add("N" + std::to_string(i), i % 3 == 0 ? "bx" : "");
  // Checked before the lookups, since a lost or doubled name would show here first.
  ASSERT_EQ(table.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string name = "N" + std::to_string(i);
    SCOPED_TRACE(name);
    const std::optional<std::string_view> value = table.search(name);
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(*value, i % 3 == 0 ? "bx" : "");
  }
  // The last name added is N9999, so N10000 is one past the end.
  EXPECT_FALSE(table.is_equate("N10000"));
  EXPECT_FALSE(table.is_equate("n1"));
}

TEST(EquateTable, LongNameAndValue) {
  const std::string name(1000, 'q');
  const std::string value = "[bp+" + std::string(500, '4') + "]";
  EquateTable table;
  table.add("short", "");
  table.add(name, value);
  ASSERT_TRUE(table.search(name).has_value());
  EXPECT_EQ(*table.search(name), value);
  // Names one letter shorter and longer, and a much shorter beginning, must not match: the whole
  // length counts.
  EXPECT_FALSE(table.is_equate(std::string(999, 'q')));
  EXPECT_FALSE(table.is_equate(std::string(1001, 'q')));
  EXPECT_FALSE(table.is_equate(std::string(31, 'q')));
}

}  // namespace
}  // namespace tralumex
