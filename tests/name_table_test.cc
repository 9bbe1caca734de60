// The hashed name table under names chosen to collide: its hash has a key of its own, so that
// names crafted against one key spread under another, and what it finds never depends on the key.

#include "state/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keyed_hash.h"

namespace tralumex {
namespace {

constexpr HashKey crafted_for{0x0123456789abcdefull, 0xfedcba9876543210ull};

/// `count` names whose hashes under `crafted_for` agree in their low `bits` bits, which pick the
/// slot of a name in a table of 2^`bits` slots: an adversary who knew the key would choose them.
template <bool folded>
std::vector<std::string> colliding_names(std::size_t count, int bits) {
  const std::uint64_t low = (std::uint64_t{1} << bits) - 1;
  std::vector<std::string> names;
  for (std::uint64_t i = 0; names.size() < count; ++i) {
    std::string name = "Name" + std::to_string(i);
    if ((keyed_hash<folded>(name, crafted_for) & low) == 0) names.push_back(name);
  }
  return names;
}

template <NameCase compare>
void expect_spread_under_another_key() {
  // 500 names fill a table of 1,024 slots.
  const std::vector<std::string> names = colliding_names<compare == NameCase::folded>(500, 10);
  NameTable<compare> attacked(crafted_for);
  NameTable<compare> other_key(HashKey{1, 2});
  NameTable<compare> random_key;
  for (const std::string& name : names) {
    for (NameTable<compare>* table : {&attacked, &other_key, &random_key}) {
      table->add(name, name + " value");
    }
  }
  // One run of slots for all of them: what a fixed hash would give.
  EXPECT_GE(attacked.longest_probe(), names.size());
  EXPECT_LT(other_key.longest_probe(), 64u);
  EXPECT_LT(random_key.longest_probe(), 64u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    for (const NameTable<compare>* table : {&attacked, &other_key, &random_key}) {
      EXPECT_EQ(table->find(name), name + " value");
      EXPECT_EQ(table->find(name + "x"), std::nullopt);
    }
  }
}

// Each byte of a text, whatever its place and the length, changes the hash; in the folded hash
// the letters alone lose their case, not the bytes just beside them in the code ('@', '[', '`',
// '{').
TEST(KeyedHash, EveryByteCountsAndOnlyLettersFold) {
  const HashKey key{7, 9};
  for (std::size_t size = 0; size <= 20; ++size) {
    const std::string text(size, 'k');
    EXPECT_NE(keyed_hash<false>(text, key), keyed_hash<false>(text + '\0', key));
    for (std::size_t i = 0; i < size; ++i) {
      SCOPED_TRACE("byte " + std::to_string(i) + " of " + std::to_string(size));
      for (const char other : {'K', 'j', '\x80'}) {
        std::string changed = text;
        changed[i] = other;
        EXPECT_NE(keyed_hash<false>(changed, key), keyed_hash<false>(text, key));
        EXPECT_EQ(keyed_hash<true>(changed, key) == keyed_hash<true>(text, key), other == 'K');
      }
    }
  }
  const std::pair<std::string_view, std::string_view> unequal[] = {
      {"@", "`"}, {"[", "{"}, {"Z\xda", "z\xfa"}, {"\xc1", "\xe1"}};
  for (const auto& [a, b] : unequal) EXPECT_NE(keyed_hash<true>(a, key), keyed_hash<true>(b, key));
  EXPECT_EQ(keyed_hash<true>("AZaz09_@ABCDEFGHIJ", key),
            keyed_hash<true>("azAZ09_@abcdefghij", key));
}

TEST(NameTable, NamesCraftedForOneKeySpreadUnderAnother) {
  expect_spread_under_another_key<NameCase::exact>();
  expect_spread_under_another_key<NameCase::folded>();
}

// Letter case counts in an exact table only, and whatever the key.
TEST(NameTable, FoldedTablesIgnoreLetterCaseUnderAnyKey) {
  for (const HashKey key : {HashKey{0, 0}, HashKey{1, 2}, HashKey::random()}) {
    NameTable<NameCase::folded> folded(key);
    NameTable<NameCase::exact> exact(key);
    for (const char* name : {"DGROUP", "a_long_segment_name_of_many_words", "@data?"}) {
      folded.add(name, "v");
      exact.add(name, "v");
    }
    EXPECT_EQ(folded.find("dgroup"), "v");
    EXPECT_EQ(folded.find("A_LONG_SEGMENT_NAME_OF_MANY_WORDS"), "v");
    EXPECT_EQ(folded.find("@DATA?"), "v");
    EXPECT_EQ(folded.find("dgroup_"), std::nullopt);
    EXPECT_EQ(exact.find("DGROUP"), "v");
    EXPECT_EQ(exact.find("dgroup"), std::nullopt);
    EXPECT_EQ(exact.find("@DATA?"), std::nullopt);
  }
}

}  // namespace
}  // namespace tralumex
