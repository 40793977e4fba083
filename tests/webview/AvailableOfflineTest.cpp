// Which addresses count as available offline: local ones always, network
// ones exactly while the app-wide offline switch is off.
#include "webview/AvailableOffline.h"
#include "webview/OfflineMode.h"

#include <gtest/gtest.h>

TEST(AvailableOffline, LocalAddressesAlwaysNetworkOnesOnlyWhileOnline) {
  const struct {
    const char *url;
    bool local;
  } cases[] = {
      {"", true},
      {"file:///home/u/page.htm", true},
      {"/home/u/page.htm", true},
      {"about:blank", true},
      {"data:text/html,hi", true},
      {"view-source:file:///x.htm", true},
      {"mailto:me@x.test", true},
      {"http://a.test/", false},
      {"HTTPS://a.test/", false},
      {"ftp://a.test/f", false},
      {"view-source:https://a.test/", false},
      {"www.a.test", false},
  };
  for (bool offline : {false, true}) {
    OfflineMode::setOffline(offline);
    for (const auto &c : cases)
      EXPECT_EQ(IsAvailableOffline(c.url), c.local || !offline) << c.url << " offline=" << offline;
  }
  OfflineMode::setOffline(false);
}
