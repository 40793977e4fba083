// Which addresses are suggested for typed text, in which order.
#include "navigation/AddressSuggestions.h"

#include <gtest/gtest.h>

TEST(AddressSuggestions, MatchesAtTheStartOfTheAddressItsHostOrItsName) {
  struct Case {
    const char *address;
    const char *typed;
    bool expected;
  } cases[] = {
      {"http://www.google.com/", "goo", true},
      {"http://www.google.com/", "www.go", true},
      {"http://www.google.com/", "HTTP://WWW.G", true},
      {"http://www.google.com/", "oogle", false},
      {"http://www.google.com/", "http", true},
      {"https://mail.example/", "mail", true},
      {"https://mail.example/", "example", false},
      {"ftp://files.example/", "files", true},
      {"/home/user/notes.txt", "/home", true},
      {"/home/user/notes.txt", "home", false},
      {"about:blank", "blank", false},
      {"example.com", "exa", true},
      {"http://www.example/", "  exa", true}, // leading blanks go, as Enter drops them
      {"http://www.example/", "", false},
      {"http://www.example/", "   ", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AddressSuggestions::Matches(c.address, c.typed), c.expected)
        << c.address << " / " << c.typed;
}

TEST(AddressSuggestions, SourcesInOrderWithoutDuplicatesUpToTheLimit) {
  SuggestionIndex typed, history;
  typed.setAddresses({"http://b.example/", "http://a.example/", "http://other.example/"});
  history.setAddresses(
      {"http://a.example/", "http://a.example/x", "http://ab.example/", "http://abc.example/"});
  const QVector<const AddressSuggestionSource *> both{&typed, &history};
  EXPECT_EQ(AddressSuggestions::Collect("a", both, 10),
            (QStringList{"http://a.example/", "http://a.example/x", "http://ab.example/",
                         "http://abc.example/"}));
  EXPECT_EQ(AddressSuggestions::Collect("", both, 10), QStringList());
  // The limit cuts the list, here to two.
  EXPECT_EQ(AddressSuggestions::Collect("a", both, 2).size(), 2);
  EXPECT_EQ(AddressSuggestions::Collect("http://", both, 3),
            (QStringList{"http://b.example/", "http://a.example/", "http://other.example/"}));
}
