// Which addresses count as available offline: local ones and this
// computer's own servers always, network ones exactly while the app-wide
// offline switch is off.
#include "webview/AvailableOffline.h"
#include "webview/OfflineMode.h"

#include <QUrl>
#include <gtest/gtest.h>

TEST(AvailableOffline, LocalAddressesAlwaysNetworkOnesOnlyWhileOnline) {
  // Here local means the address stays available even with the switch on.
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
      {"http://127.0.0.1:8765/p01.html", true},
      {"localhost:8080/x", true},
      {"127.0.0.1:8080/x", true},
      {"view-source:http://[::1]/", true},
      {"http://a.test/", false},
      {"HTTPS://a.test/", false},
      {"ftp://a.test/f", false},
      {"view-source:https://a.test/", false},
      {"www.a.test", false},
  };
  for (bool offline : {false, true}) {
    // The switch is app-wide, so it holds for every IsAvailableOffline call until it is set again.
    OfflineMode::setOffline(offline);
    for (const auto &c : cases)
      EXPECT_EQ(IsAvailableOffline(c.url), c.local || !offline) << c.url << " offline=" << offline;
  }
  // The switch outlives this test, so it is put back to online for the tests that run after it.
  OfflineMode::setOffline(false);
}

TEST(OfflineMode, TheMachineItselfNeedsNoNetwork) {
  const struct {
    const char *url;
    bool network;
  } cases[] = {
      {"http://127.0.0.1:8765/p01.html", false},
      {"https://127.8.9.10/", false}, // all of 127.0.0.0/8
      {"http://[::1]:8080/", false},
      {"http://[::ffff:127.0.0.1]/", false},
      {"ws://localhost:9000/socket", false},
      {"http://LOCALHOST./", false},
      {"http://app.localhost/", false},
      {"file:///etc/hosts", false},
      {"about:blank", false},
      {"kovra:offline?url=x", false},
      {"http://128.0.0.1/", true},
      {"http://10.0.0.1/", true},
      {"http://[::2]/", true},
      {"http://localhost.example/", true},
      {"http://mylocalhost/", true},
      {"http://127.0.0.1.example/", true},
      {"ftp://a.test/f", true},
      {"wss://a.test/", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(OfflineMode::needsNetwork(QUrl(c.url)), c.network) << c.url;
}
