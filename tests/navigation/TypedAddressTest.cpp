// What typed text opens: words are searched, the rest is an address, a file
// or a host.
#include "navigation/TypedAddress.h"

#include "TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Search template for the first test: the typed words, trimmed and percent-escaped, replace %s, so
// "two words" becomes ...?q=two%20words.
const QString kSearch = "https://find.example/?q=%s";

// Plain words, a phrase holding a dotted name and an unresolved host with a port are searched. A
// name the predicate accepts, a dotted host, an IP literal, a path, "~" or a "user@host" form
// opens directly. Text that already has a scheme comes back unchanged, even with spaces or
// capitals.
TEST(TypedAddress, WordsAreSearchedAndTheRestOpensAsAnAddress) {
  const QString home = QDir::homePath();
  // The test's own local network: "intranet" resolves, "nowhere" does not.
  const auto local = [](const QString &name) { return name == "localhost" || name == "intranet"; };
  const struct {
    QString typed;
    QString expected;
  } cases[] = {
      {"words", "https://find.example/?q=words"},
      {"two words", "https://find.example/?q=two%20words"},
      {"  c++ & more?  ", "https://find.example/?q=c%2B%2B%20%26%20more%3F"},
      {"what is example.org", "https://find.example/?q=what%20is%20example.org"},
      {"100%", "https://find.example/?q=100%25"},
      {"and/or", "https://find.example/?q=and%2For"},
      {"nowhere:8080", "https://find.example/?q=nowhere%3A8080"},
      {"localhost", "http://localhost"},
      {"localhost:8080", "http://localhost:8080"},
      {"localhost:8080/p.html?a=1", "http://localhost:8080/p.html?a=1"},
      {"intranet/wiki", "http://intranet/wiki"},
      {"~/file.html", "file://" + home + "/file.html"},
      {"~", "file://" + home},
      {"/tmp/a b.html", "file:///tmp/a%20b.html"},
      {"/tmp/../etc/hosts", "file:///etc/hosts"},
      {"example.org/path", "http://example.org/path"},
      {"example.org", "http://example.org"},
      {"192.168.0.1", "http://192.168.0.1"},
      {"[::1]:8080/x", "http://[::1]:8080/x"},
      {"user@host", "mailto:user@host"},
      {"first.last@mail.example", "mailto:first.last@mail.example"},
      {"https://example.org/a b", "https://example.org/a b"},
      {"HTTP://Example.org", "HTTP://Example.org"},
      {"file:///tmp/x.html", "file:///tmp/x.html"},
      {"about:blank", "about:blank"},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
      {"view-source:http://example.org/", "view-source:http://example.org/"},
      {"   ", ""},
  };
  // The local-name predicate is passed in, so the lambda above decides which bare names count as
  // hosts here.
  for (const auto &c : cases)
    EXPECT_EQ(TypedAddress::Resolve(c.typed, kSearch, local), c.expected) << c.typed.toStdString();
}

// An empty template and one with two markers both give the same default search: an https address
// ending in ?q= plus the escaped words. A template with no marker gets the words appended.
TEST(TypedAddress, ABrokenOrEmptyTemplateFallsBackToTheDefaultSearch) {
  // No name is local, so "two words" can only be searched.
  const auto none = [](const QString &) { return false; };
  const QString fallback = TypedAddress::Resolve("two words", QString(), none);
  EXPECT_TRUE(fallback.startsWith("https://")) << fallback.toStdString();
  EXPECT_TRUE(fallback.endsWith("?q=two%20words")) << fallback.toStdString();
  EXPECT_EQ(TypedAddress::Resolve("two words", "http://x/?a=%s&b=%s", none), fallback);
  // A template without the marker takes the words at its end.
  EXPECT_EQ(TypedAddress::Resolve("word", "https://find.example/?q=", none),
            "https://find.example/?q=word");
}

// Each non-comment line gives the names after its address, lower-cased and in file order. Text
// after "#" is dropped, a "\r" ending is ignored, and a blank line or a lone address adds nothing.
TEST(TypedAddress, HostsFileNamesEveryNameAfterTheAddress) {
  const QByteArray hosts = "127.0.0.1\tlocalhost\n"
                           "# 10.0.0.9 commented\n"
                           "10.0.0.2  NAS  nas.lan # the box under the desk\n"
                           "::1 ip6-localhost ip6-loopback\r\n"
                           "\n"
                           "192.168.1.1\n";
  EXPECT_EQ(TypedAddress::HostsFileNames(hosts),
            QStringList({"localhost", "nas", "nas.lan", "ip6-localhost", "ip6-loopback"}));
  // The check accepts "LocalHost" in mixed case.
  EXPECT_TRUE(TypedAddress::IsLocalNetworkHost("LocalHost"));
}

} // namespace
