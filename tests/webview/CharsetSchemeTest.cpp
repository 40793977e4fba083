// Pages read again in another encoding: where the base goes into the bytes,
// and which of our addresses lead anywhere.
#include "webview/CharsetScheme.h"

#include <gtest/gtest.h>

namespace {
const QUrl kBase("http://example.test/dir/page.html?a=1&b=2");
const QByteArray kTag = "<base href=\"http://example.test/dir/page.html?a=1&amp;b=2\">";

QByteArray utf16(const QByteArray &ascii, bool bigEndian) {
  QByteArray out;
  for (char c : ascii) {
    out.append(bigEndian ? '\0' : c);
    out.append(bigEndian ? c : '\0');
  }
  return out;
}
} // namespace

TEST(CharsetScheme, TheBaseGoesAfterTheOpeningOfTheHead) {
  const QByteArray t = kTag;
  const struct {
    QByteArray html, expected;
  } cases[] = {
      {"<!DOCTYPE html><html><HEAD lang=ru><title>x</title></head>",
       "<!DOCTYPE html><html><HEAD lang=ru>" + t + "<title>x</title></head>"},
      // A <header> is no head, and the doctype stays first (no quirks mode).
      {"<!doctype html><html><body><header>h</header>",
       "<!doctype html><html>" + t + "<body><header>h</header>"},
      {"<!DOCTYPE html>\n<p>text", "<!DOCTYPE html>" + t + "\n<p>text"},
      {"<p>\xCD\xC9\xD2", t + "<p>\xCD\xC9\xD2"},
      {"\xEF\xBB\xBF<p>x", "\xEF\xBB\xBF" + t + "<p>x"},
      {"", t},
      // The page's own base wins, as it would have.
      {"<html><head><base href=\"/other/\"></head>", "<html><head><base href=\"/other/\"></head>"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CharsetScheme::withBase(c.html, kBase, "KOI8-R"), c.expected) << c.html.data();
}

TEST(CharsetScheme, AUtf16PageGetsItsBaseInUtf16) {
  for (const bool be : {false, true}) {
    const QByteArray html = utf16("<html><head><title>x</title>", be);
    const QByteArray expected = utf16("<html><head>" + kTag + "<title>x</title>", be);
    EXPECT_EQ(CharsetScheme::withBase(html, kBase, be ? "UTF-16BE" : "UTF-16LE"), expected);
  }
}

TEST(CharsetScheme, OnlyAddressesHandedOutLeadToAPage) {
  const QUrl page("http://example.test/ru.html");
  const QUrl ours = CharsetScheme::addressFor(page, "KOI8-R");
  EXPECT_EQ(ours.scheme(), "kovra-charset");
  EXPECT_FALSE(ours.toString().contains("example"));
  EXPECT_EQ(CharsetScheme::originalOf(ours), page);
  EXPECT_EQ(CharsetScheme::shownAddress(ours.toString()), page.toString());
  // The same choice again is the same address; another is another.
  EXPECT_EQ(CharsetScheme::addressFor(page, "KOI8-R"), ours);
  EXPECT_NE(CharsetScheme::addressFor(page, "windows-1251"), ours);

  const QString madeUp = "kovra-charset:page-00000000000000000000000000000000";
  EXPECT_FALSE(CharsetScheme::originalOf(QUrl(madeUp)).isValid());
  EXPECT_EQ(CharsetScheme::shownAddress(madeUp), madeUp);
  EXPECT_EQ(CharsetScheme::shownAddress(page.toString()), page.toString());
  EXPECT_FALSE(CharsetScheme::originalOf(page).isValid());
}

TEST(CharsetScheme, OnlyFilesOfThisComputerKeepLocalRights) {
  const QUrl file = QUrl::fromLocalFile("/tmp/ru.html");
  const QUrl local = CharsetScheme::addressFor(file, "KOI8-R");
  EXPECT_EQ(local.scheme(), "kovra-charset-file");
  EXPECT_EQ(CharsetScheme::originalOf(local), file);
  EXPECT_EQ(CharsetScheme::shownAddress(local.toString()), file.toString());

  // A web page's key under the local scheme leads nowhere, and back.
  QUrl upgraded = CharsetScheme::addressFor(QUrl("http://example.test/"), "KOI8-R");
  upgraded.setScheme("kovra-charset-file");
  EXPECT_FALSE(CharsetScheme::originalOf(upgraded).isValid());
  QUrl downgraded = local;
  downgraded.setScheme("kovra-charset");
  EXPECT_FALSE(CharsetScheme::originalOf(downgraded).isValid());
}
