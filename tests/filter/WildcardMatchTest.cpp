// The address pattern test, case by case from its rules: the prefix before
// the first "*", segments taken leftmost, and a tail that ends the text.
#include "filter/WildcardMatch.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
struct Case {
  const char *text;
  const char *pattern;
  bool matches;
};

const Case kCases[] = {
    // An empty pattern matches nothing, not even an empty text.
    {"", "", false},
    {"abc", "", false},
    // Without "*": same length, "?" for any one character, case counts.
    {"abc", "abc", true},
    {"abc", "ab", false},
    {"ab", "abc", false},
    {"abc", "a?c", true},
    {"ac", "a?c", false},
    {"a", "?", true},
    {"", "?", false},
    {"ab", "?", false},
    {"ABC", "abc", false},
    // "*" alone and in runs stands for any run, also an empty one.
    {"", "*", true},
    {"anything at all", "*", true},
    {"", "***", true},
    {"ac", "a***c", true},
    {"abc", "a**c", true},
    // The part before the first "*" is a prefix.
    {"abc", "a*", true},
    {"a", "a*", true},
    {"", "a*", false},
    {"ab", "abc*", false},
    {"ab", "a?b*", false},
    {"axb", "a?b*", true},
    // Segments between runs are found left to right.
    {"xaybzc", "*a*b*c", true},
    {"xbyazc", "*a*b*c", false},
    {"zzab1cd", "*b?c*", true},
    {"zzabcd", "*b?c*", false},
    // The tail ends the text and may not reach back into what a segment
    // consumed.
    {"abc", "*c", true},
    {"abd", "*c", false},
    {"abc", "*bc*c", false},
    {"abcc", "*bc*c", true},
    {"c", "*??", false},
    {"cd", "*??", true},
    // Addresses as the popup filter tests them, with and without its "*".
    {"http://x.example/dir/pop.htm?id=3", "http://*/pop.htm*", true},
    {"http://x.example/dir/pop.htm?id=3", "http://*/pop.htm", false},
    {"http://x.example/dir/pop.htm", "http://*/pop.htm", true},
    {"https://x.example/pop.htm", "http://*/pop.htm*", false},
    {"http://ad1.portal-three.example/x", "http://ad?.portal-three.example/*", true},
    {"http://ad.portal-three.example/x", "http://ad?.portal-three.example/*", false},
    {"http://a.hosting-two.example/p/q/ad.html", "http://*.hosting-two.example/*/ad.html*", true},
    {"http://a.hosting-two.example/ad.html", "http://*.hosting-two.example/*/ad.html*", false},
};
} // namespace

TEST(WildcardMatch, FollowsItsRules) {
  for (const Case &c : kCases)
    EXPECT_EQ(WildcardMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
        << "text \"" << c.text << "\" pattern \"" << c.pattern << "\"";
}

namespace {
// The textbook meaning of such a pattern, by dynamic programming over every
// split of the text: slow, but plainly right.
bool referenceMatch(const QString &text, const QString &pattern) {
  const qsizetype n = text.size(), m = pattern.size();
  // at[i][j]: text from i on matches pattern from j on.
  std::vector<std::vector<bool>> at(n + 1, std::vector<bool>(m + 1, false));
  at[n][m] = true;
  for (qsizetype j = m - 1; j >= 0; --j)
    for (qsizetype i = n; i >= 0; --i) {
      if (pattern[j] == '*')
        at[i][j] = at[i][j + 1] || (i < n && at[i + 1][j]);
      else
        at[i][j] = i < n && (pattern[j] == '?' || pattern[j] == text[i]) && at[i + 1][j + 1];
    }
  return at[0][0];
}

QString randomOver(QRandomGenerator &random, const char *alphabet, int maxLength) {
  const int length = random.bounded(maxLength + 1);
  const int count = int(strlen(alphabet));
  QString s;
  for (int i = 0; i < length; ++i)
    s += QLatin1Char(alphabet[random.bounded(count)]);
  return s;
}
} // namespace

// Taking each segment at its leftmost place never misses a match, so for
// every pattern but the empty one the test agrees with the textbook meaning.
TEST(WildcardMatch, AgreesWithTheTextbookMeaningOnRandomCases) {
  QRandomGenerator random(20240501);
  for (int i = 0; i < 20000; ++i) {
    const QString text = randomOver(random, "ab", 8);
    const QString pattern = randomOver(random, "ab?*", 7);
    if (pattern.isEmpty())
      continue;
    ASSERT_EQ(WildcardMatch(text, pattern), referenceMatch(text, pattern))
        << "text \"" << text.toStdString() << "\" pattern \"" << pattern.toStdString() << "\"";
  }
}
