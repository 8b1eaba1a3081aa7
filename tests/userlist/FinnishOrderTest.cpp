// The Finnish order of names, whatever the machine's locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "userlist/FinnishOrder.h"

namespace {

TEST(FinnishOrderTest, NamesInTheOrderOfAFinnishDictionary) {
  // Each before every one after it.
  const std::vector<std::string> names = {
      "",
      "!",
      "0",
      "9 lives",
      "aaltonen",
      "Anna",  // letter case alone: capitals first
      "anna",
      "Annabella",  // blanks and punctuation passed over: "annabella" < "annaliisa" < "annamaria"
      "Anna-Liisa",
      "Anna Maria",
      "\xC3\x89mile",  // É as E
      "Emilia",
      "=evil folder",
      "Karkkainen",
      "Kzz",
      "K\xC3\xA4rkk\xC3\xA4inen",  // ä after z
      "Li Wu",                     // the same letters: then a blank before a dash
      "Li-Wu",
      "M\xC3\xBCller",  // ü as y
      "Mylly",
      "Sakari",
      "\xC5\xA0"
      "akki",  // Š as S
      "zorro",
      "\xC3\x85"
      "berg",  // å, ä, ö after z, in that order
      "\xC3\xA4rr\xC3\xA4",
      "\xC3\x96hman",
      "\xCE\xA9mega",  // another script after the Finnish letters
      "\xFF",          // a byte that is no UTF-8 last
  };
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(CompareFinnish(names[i], names[i]), 0) << names[i];
    for (size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_EQ(CompareFinnish(names[i], names[j]), -1) << names[i] << " before " << names[j];
      EXPECT_EQ(CompareFinnish(names[j], names[i]), 1) << names[j] << " after " << names[i];
    }
  }
}

}  // namespace
