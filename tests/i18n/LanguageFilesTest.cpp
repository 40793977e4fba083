// The shipped language files: the English one holds every message of the
// built-in table letter for letter, and each translation holds every key the
// English file has, with the same placeholders, accelerator marks and
// surrounding blanks, and names its language.
#include "LanguageFile.h"
#include "TestEnv.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Builds the path as LanguageFile::folder() plus '/' plus the file name and reads it, so callers
// must check loaded before looking up sections.
LanguageFile Shipped(const char *name) {
  return LanguageFile::read(LanguageFile::folder() + QLatin1Char('/') + QLatin1String(name));
}

// "%s", "%1".."%9" and "%%" in order of appearance.
QStringList Placeholders(const QString &text) {
  // The pattern takes a '%' followed by 's', another '%' or a digit 1 to 9; being static, it is
  // compiled once for all calls.
  static const QRegularExpression place(QStringLiteral(R"(%[s%1-9])"));
  QStringList out;
  for (const QRegularExpressionMatch &m : place.globalMatch(text))
    out.append(m.captured());
  // Sorting makes the comparison ignore order but keep counts, so "%1 of %2" and "%2 von %1" both
  // give ["%1", "%2"], while a dropped or doubled "%s" still differs.
  out.sort();
  return out;
}

// Only the space character counts as a blank, not tabs; for "  URL  " this returns "  ", and for
// an all-space string it returns the whole string.
QString Leading(const QString &s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == QLatin1Char(' '))
    ++i;
  return s.left(i);
}
// Mirrors Leading from the end: for "Saved to " it returns " ", and for an all-space string it
// returns the whole string, as Leading does.
QString Trailing(const QString &s) {
  qsizetype i = s.size();
  while (i > 0 && s[i - 1] == QLatin1Char(' '))
    --i;
  return s.mid(i);
}
} // namespace

TEST(LanguageFiles, EnglishHoldsEveryMessageOfTheBuiltInTable) {
  const LanguageFile english = Shipped("english.ini");
  ASSERT_TRUE(english.loaded);
  const LanguageFile::Section *consts = english.section(QStringLiteral("Consts"));
  ASSERT_NE(consts, nullptr);
  const auto builtin = BuiltinMessages();
  // More than 60 entries proves the built-in table was really filled, so the loop below cannot
  // pass by having nothing to check.
  ASSERT_GT(builtin.size(), 60);
  for (const auto &[key, text] : builtin) {
    EXPECT_TRUE(consts->has(key)) << "missing " << key.toStdString();
    EXPECT_EQ(consts->value(key), text) << key.toStdString();
  }
  const LanguageFile::Section *info = english.section(QStringLiteral("Info"));
  ASSERT_NE(info, nullptr);
  // Info values compare as plain text, the identifiers included, so "09" would not equal "9".
  EXPECT_EQ(info->value("Language"), "English");
  EXPECT_EQ(info->value("SearchHtmlFile"), "english.htm");
  EXPECT_EQ(info->value("PrimaryLanguageID"), "9");
  EXPECT_EQ(info->value("SublanguageID"), "1");
}

TEST(LanguageFiles, TranslationsHoldEveryEnglishKeyWithItsPlaceholders) {
  const LanguageFile english = Shipped("english.ini");
  ASSERT_TRUE(english.loaded);
  const struct {
    const char *file;
    const char *language;
    const char *search;
    const char *primary;
    const char *sub;
  } cases[] = {
      {"german.ini", "Deutsch", "german.htm", "7", "1"},
      {"chinese_simplified.ini", "简体中文", "chinese_simplified.htm", "4", "2"},
  };
  for (const auto &c : cases) {
    // Every file runs the same assertions, so the trace adds the file name to each failure.
    SCOPED_TRACE(c.file);
    const LanguageFile translated = Shipped(c.file);
    ASSERT_TRUE(translated.loaded);
    const LanguageFile::Section *info = translated.section(QStringLiteral("Info"));
    ASSERT_NE(info, nullptr);
    // The expected name is UTF-8 in the source and goes through fromUtf8, so the Chinese name
    // compares as characters rather than bytes.
    EXPECT_EQ(info->value("Language"), QString::fromUtf8(c.language));
    EXPECT_EQ(info->value("SearchHtmlFile"), c.search);
    EXPECT_EQ(info->value("PrimaryLanguageID"), c.primary);
    EXPECT_EQ(info->value("SublanguageID"), c.sub);
    // Info is skipped because its values name each file's own language and must differ from the
    // English ones.
    for (const LanguageFile::Section &section : english.sections) {
      if (section.name == QLatin1String("Info"))
        continue;
      const LanguageFile::Section *other = translated.section(section.name);
      // An ASSERT inside the loops returns from the whole test, so one missing section or key
      // leaves every later section and file unchecked.
      ASSERT_NE(other, nullptr) << "no section " << section.name.toStdString();
      for (const auto &[key, text] : section.entries) {
        const std::string where = section.name.toStdString() + "/" + key.toStdString();
        ASSERT_TRUE(other->has(key)) << "missing " << where;
        const QString value = other->value(key);
        // A value may be blank only where the English one is blank too: English "Rename" with "  "
        // fails, while English "" with "" passes.
        EXPECT_FALSE(value.trimmed().isEmpty() && !text.trimmed().isEmpty()) << where;
        EXPECT_EQ(Placeholders(value), Placeholders(text)) << where;
        EXPECT_EQ(Leading(value), Leading(text)) << where;
        EXPECT_EQ(Trailing(value), Trailing(text)) << where;
        // Only the presence of '&' is compared, not its count or place: "&Open" against "Ö&ffnen"
        // passes, "&Open" against "Öffnen" fails.
        EXPECT_EQ(text.count(QLatin1Char('&')) > 0, value.count(QLatin1Char('&')) > 0)
            << "accelerator mark of " << where;
      }
    }
  }
}
