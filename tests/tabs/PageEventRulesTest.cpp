// The plain rules of the page-event handlers.
#include "tabs/PageEventRules.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

// Only file addresses, whatever the case of the scheme, become decoded paths; percent escapes are
// decoded only when every escape in the text is well formed.
TEST(PageEventRules, DisplayAddressShowsLocalFilesAsPaths) {
  const struct {
    const char *location;
    const char *shown;
  } cases[] = {
      {"http://a.test/x?y=1%202", "http://a.test/x?y=1%202"}, // only file addresses change
      {"about:blank", "about:blank"},
      {"file:///home/u/My%20Page.html", "/home/u/My Page.html"},
      {"FILE:///tmp/a.html", "/tmp/a.html"},
      {"file:///tmp/caf%C3%A9.html", "/tmp/caf\xC3\xA9.html"},
      // One malformed escape leaves the whole text undecoded.
      {"file:///tmp/100%25/50%.html", "/tmp/100%25/50%.html"},
      {"file:///tmp/a%2", "/tmp/a%2"},
      // A plus is a plus in a file name.
      {"file:///tmp/a+b.html", "/tmp/a+b.html"},
      {"file://localhost-less//double.html", "/localhost-less//double.html"},
  };
  // Both sides go through fromUtf8, so the é bytes compare as one character.
  for (const auto &c : cases)
    EXPECT_EQ(PageEventRules::DisplayAddress(QString::fromUtf8(c.location)),
              QString::fromUtf8(c.shown))
        << c.location;
}

// With the effect disabled, only addresses such as http and mailto, and the empty text that clears
// the bar, get through; with it enabled, any text does.
TEST(PageEventRules, WithoutTextEffectsOnlyAddressesReachTheStatusBar) {
  const struct {
    const char *text;
    bool disableEffect;
    bool shown;
  } cases[] = {
      {"Welcome to my page! Welcome to my", false, true},
      {"Welcome to my page! Welcome to my", true, false},
      {"Time: 12:30", true, false},
      {"http://a.test/page.html", true, true},
      {"mailto:someone@a.test", true, true},
      {"", true, true}, // clearing always works
  };
  for (const auto &c : cases)
    EXPECT_EQ(PageEventRules::StatusTextShown(c.text, c.disableEffect), c.shown)
        << c.text << " / " << c.disableEffect;
}

// 5000000000 is beyond the range of a 32-bit int, so the test shows the count is printed in full.
TEST(PageEventRules, BlankPagePanelShowsVersionAndTheFullPopupCount) {
  const QString html = PageEventRules::BlankPageHtml(5000000000LL);
  EXPECT_TRUE(html.contains(">Kovra Browser</a>"));
  EXPECT_TRUE(html.contains("1.0.5"));
  EXPECT_TRUE(html.contains("Popups Blocked:&nbsp;&nbsp;"));
  EXPECT_TRUE(html.contains(">5000000000<"));
}
