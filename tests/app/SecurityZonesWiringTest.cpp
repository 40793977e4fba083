// The zone panel of the status bar: its menu for the zone of the active
// page, the site moved between zones from it, and the zones acting on pages.
#include "ModalDriver.h"
#include "WindowFixture.h"
#include "app/TFrmInternetOptions.h"
#include "chrome/TovStatusBar.h"
#include "i18n/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

class SecurityZones : public WindowFixture {
protected:
  void SetUp() override {
    server.setPage("/page", "<title>page</title>");
    // Its script names the page; without scripts the title stays.
    server.setPage("/script", "<title>static</title><script>document.title='ran'</script>");
    server.setPage("/opener", "<title>opener</title><script>window.open('/page')</script>");
    ASSERT_TRUE(open({url("/page")}, 1));
  }

  // A name under .test reaches the test server from the Internet zone.
  QString internetUrl(const QString &host, const QString &path) const {
    return QString("http://%1:%2%3").arg(host).arg(server.serverPort()).arg(path);
  }

  void show(const QString &address) {
    TovWebBrowser *v = tabs().CurrentView();
    tabs().NavigatePage(v, address);
    ASSERT_TRUE(WaitUntil([&] {
      return v->LocationURL() == address && !v->Busy() &&
             window->statusBar1()->zone() == expectedZone(address);
    })) << address.toStdString();
  }
  static int expectedZone(const QString &address) {
    if (address.startsWith("file:"))
      return 0;
    return address.contains("127.0.0.1") ? 1 : 3;
  }

  QWidget *panels() const {
    TovStatusBar *bar = window->statusBar1();
    return bar->childAt(bar->panelRect(TovStatusBar::PanelZone).center());
  }
  QPoint zonePanel() const {
    TovStatusBar *bar = window->statusBar1();
    return panels()->mapFrom(bar, bar->panelRect(TovStatusBar::PanelZone).center());
  }

  // The security menu as a right click on the zone panel opens it: each item
  // as "caption" or "caption (disabled)"; empty when no menu opened.
  QStringList securityMenu() {
    auto *menu = window->findChild<QMenu *>("pmSecurity");
    EXPECT_NE(menu, nullptr);
    Click(panels(), Qt::RightButton, zonePanel());
    if (!WaitUntil([&] { return menu->isVisible(); }, 1500))
      return {};
    QStringList items;
    for (const QAction *a : menu->actions())
      items << a->text() + (a->isEnabled() ? "" : " (disabled)");
    menu->close();
    return items;
  }
};

TEST_F(SecurityZones, TheMenuOffersWhatTheZoneOfThePageAllows) {
  const QString file = env.path("page.html");
  TestEnv::writeFile(file, "<title>file</title>");
  const struct {
    QString address;
    QStringList menu;
  } cases[] = {
      {"about:blank",
       {"Add to Local intranet (disabled)", "Add to Trusted sites (disabled)",
        "Add to Restricted sites (disabled)"}},
      {internetUrl("site.test", "/page"),
       {"Add to Local intranet", "Add to Trusted sites (disabled)", "Add to Restricted sites"}},
      // The connection fails, the address stays: only its scheme matters.
      {"https://secure.test:1/",
       {"Add to Local intranet", "Add to Trusted sites", "Add to Restricted sites"}},
      {"file://" + file, {}},
      {url("/page"), {"Remove From Local intranet"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    show(c.address);
    EXPECT_EQ(securityMenu(), c.menu);
  }

  // A translation that lost the place of the zone name still names it.
  Messages::setText("COV_AddTo", "Put into");
  show(internetUrl("site.test", "/page"));
  EXPECT_EQ(securityMenu().value(0), "Put into Local intranet");
  Messages::reset();
}

TEST_F(SecurityZones, ASiteMovedIntoTheRestrictedZoneRunsNoScriptsUntilItLeaves) {
  const QString address = internetUrl("site.test", "/script");
  show(address);
  TovWebBrowser *v = tabs().CurrentView();
  ASSERT_TRUE(WaitUntil([&] { return v->Title() == "ran"; }));

  auto *restrict = window->findChild<QAction *>("actSecurity_AddToUNTRUSTED");
  ASSERT_NE(restrict, nullptr);
  securityMenu();
  restrict->trigger();
  ASSERT_TRUE(WaitUntil([&] { return window->statusBar1()->zone() == 4; }));
  EXPECT_EQ(window->statusBar1()->panelText(TovStatusBar::PanelZone), "Restricted sites");
  EXPECT_EQ(securityMenu(), QStringList{"Remove From Restricted sites"});
  v->Refresh();
  ASSERT_TRUE(WaitUntil([&] { return !v->Busy() && v->Title() == "static"; }));
  WaitFor(300);
  EXPECT_EQ(v->Title(), "static");

  window->findChild<QAction *>("actSecurity_RemoveFromUNTRUSTED")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return window->statusBar1()->zone() == 3; }));
  v->Refresh();
  EXPECT_TRUE(WaitUntil([&] { return v->Title() == "ran"; }));
}

TEST_F(SecurityZones, TrustedSitesOpenWindowsTheSmartFilterRefuses) {
  // The smart filter refuses windows nobody clicked for; a trusted site is
  // let through it.
  options.SmartPopupFilter_Enable = true;
  TestEnv::writeFile(SystemIniPath(), "[ZoneMap]\ntrusted.test=2\n");
  const struct {
    const char *host;
    int tabs;
  } cases[] = {{"trusted.test", 2}, {"other.test", 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.host);
    TovWebBrowser *v = tabs().CurrentView();
    tabs().NavigatePage(v, internetUrl(c.host, "/opener"));
    ASSERT_TRUE(WaitUntil([&] { return v->Title() == "opener" && !v->Busy(); }));
    WaitFor(500);
    EXPECT_EQ(tabs().PageList().size(), c.tabs);
    while (tabs().PageList().size() > 1)
      tabs().ClosePage(1);
  }
}

TEST_F(SecurityZones, ADoubleClickOnTheZonePanelEditsTheZoneSites) {
  TestEnv::writeFile(SystemIniPath(), "[ZoneMap]\nbad.test=4\nfine.test=2\n");
  QStringList listed;
  WhenModal<TFrmInternetOptions>([&](TFrmInternetOptions *d) {
    EXPECT_EQ(d->pgcInternetOptions->currentWidget()->objectName(), "tsSecurity");
    d->cbZone->setCurrentIndex(d->cbZone->findData(4));
    for (int i = 0; i < d->lstZoneSites->count(); ++i)
      listed << d->lstZoneSites->item(i)->text();
    d->edtZoneSite->setText("worse.test");
    d->findChild<QPushButton *>("btnZoneAdd")->click();
    d->accept();
  });
  QTest::mouseDClick(panels(), Qt::LeftButton, {}, zonePanel());
  EXPECT_EQ(listed, QStringList{"bad.test"});
  TovWebBrowser *v = tabs().CurrentView();
  tabs().NavigatePage(v, internetUrl("worse.test", "/page"));
  EXPECT_TRUE(WaitUntil([&] { return window->statusBar1()->zone() == 4; }));
}

} // namespace
