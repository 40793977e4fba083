// The built-in message table: every key the program asks for has a text of
// its own, so no dialog ever shows a raw key.
#include "i18n/Messages.h"
#include "TestEnv.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// The program's sources, beside the tests.
QString sourceRoot() {
  return QStringLiteral(KOVRA_TEST_SOURCE_DIR "/../../src");
}
} // namespace

TEST(Messages, EveryKeyTheSourcesAskForHasABuiltInText) {
  Messages::reset();
  const QRegularExpression key(QStringLiteral(R"(\bCOV_\w+)"));
  QSet<QString> keys;
  QDirIterator it(sourceRoot(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString text = QString::fromUtf8(TestEnv::readFile(it.next()));
    for (const QRegularExpressionMatch &m : key.globalMatch(text))
      keys.insert(m.captured());
  }
  // The walk found the sources (a wrong root would prove nothing).
  ASSERT_GT(keys.size(), 60);
  ASSERT_TRUE(keys.contains("COV_Rename"));
  for (const QString &k : keys) {
    const QByteArray name = k.toLatin1();
    EXPECT_NE(Messages::text(name.constData()), k) << "no text for " << name.constData();
  }
}

TEST(Messages, TextsAreTakenLetterForLetter) {
  Messages::reset();
  const struct {
    const char *key;
    const char *text;
  } cases[] = {
      {"COV_Rename", "Rename"},
      {"COV_NewName", "NewName:"},
      {"COV_OpenAllLinks", "Open All Links"},
      {"COV_EmptyMenuCaption", "( Empty )"},
      {"COV_QuickSaveMsg", "Current page has been saved to "},
      {"COV_UrlMustInclude", "  URL must include \"%s\".   "},
      {"COV_AlwaysCheckDefaultBrowser", "&Always perform this check when starting %s?."},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Messages::text(c.key), QString::fromUtf8(c.text)) << c.key;
  // A language may replace a text; reset brings the built-in one back.
  Messages::setText("COV_Rename", "Umbenennen");
  EXPECT_EQ(Messages::text("COV_Rename"), "Umbenennen");
  Messages::reset();
  EXPECT_EQ(Messages::text("COV_Rename"), "Rename");
}
