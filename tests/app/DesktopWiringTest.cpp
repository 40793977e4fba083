// The browser on the desktop through the window: the default browser menu,
// Internet options reaching the pages, the privacy report of the status bar,
// favorites from other browsers' bookmark files.
#include "ModalDriver.h"
#include "WindowFixture.h"
#include "app/TFrmInternetOptions.h"
#include "app/TFrmPrivacyReport.h"
#include "chrome/TovStatusBar.h"
#include "folders/FolderPaths.h"
#include "folders/InternetShortcut.h"
#include "system/DefaultBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class DesktopWiring : public WindowFixture {
protected:
  // Looks the action up among the window's descendants by object name. findChild gives nullptr
  // when no name matches, and callers that call trigger() straight away rely on the name being
  // there.
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
  QString testUrl(const QString &host, const QString &path) const {
    return QString("http://%1:%2%3").arg(host).arg(server.serverPort()).arg(path);
  }
  // Takes the widget under the centre of the panel's rectangle, in bar coordinates, and
  // double-clicks it there. The point is mapped into that child's coordinates because QTest takes
  // positions relative to the widget that receives the click.
  void doubleClickPanel(int panel) {
    TovStatusBar *bar = window->statusBar1();
    QWidget *panels = bar->childAt(bar->panelRect(panel).center());
    QTest::mouseDClick(panels, Qt::LeftButton, {},
                       panels->mapFrom(bar, bar->panelRect(panel).center()));
  }
};

// Emitting aboutToShow stands in for opening the menu, which is when both check marks are
// refreshed. Before registering, the other browser's item carries the check.
TEST_F(DesktopWiring, TheDefaultBrowserMenuRegistersUsAndGivesTheAddressesBack) {
  ASSERT_TRUE(open());
  auto *menu = window->findChild<QMenu *>("pmiTool_DefBrowser");
  ASSERT_NE(menu, nullptr);
  QAction *ours = action("actTools_RegistBrowser_OV");
  QAction *other = action("actTools_RegistBrowser_IE");
  emit menu->aboutToShow();
  EXPECT_FALSE(ours->isChecked());
  EXPECT_TRUE(other->isChecked());

  // Set to 2 first, so the test can see that registering resets it to 0.
  options.AskDefaultBrowserMode = 2;
  ours->trigger();
  emit menu->aboutToShow();
  EXPECT_TRUE(ours->isChecked());
  EXPECT_FALSE(other->isChecked());
  EXPECT_EQ(options.AskDefaultBrowserMode, 0);
  // Registration is seen in the desktop's mime apps list, where the http scheme handler must name
  // this browser's desktop entry.
  EXPECT_TRUE(TestEnv::readFile(DefaultBrowser::MimeAppsListPath())
                  .contains("x-scheme-handler/http=kovra-browser.desktop"));

  // Giving the addresses back moves the check to the other item and makes IsDefaultBrowser report
  // false.
  other->trigger();
  emit menu->aboutToShow();
  EXPECT_FALSE(ours->isChecked());
  EXPECT_TRUE(other->isChecked());
  EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser());
}

TEST_F(DesktopWiring, InternetOptionsSetTheHomePageAndTheLanguagesPagesAreAskedIn) {
  // The page writes navigator.languages into its title, so the language list the pages are asked
  // in can be read from the tab title.
  server.setPage("/langs", "<script>document.title = 'l:' + navigator.languages.join()</script>");
  ASSERT_TRUE(open({url("/langs")}, 1));
  // The handler is set up before the trigger, since the modal dialog keeps trigger() from
  // returning until it closes; the General page must be the one that comes up.
  WhenModal<TFrmInternetOptions>([&](TFrmInternetOptions *d) {
    EXPECT_EQ(d->pgcInternetOptions->currentWidget()->objectName(), "tsGeneral");
    d->findChild<QPushButton *>("btnUseCurrent")->click();
    // "DE-de" is expected back as "de-DE", "no tag" is expected to be dropped, and "fr" is kept,
    // which gives the ini value "de-DE,fr".
    for (const char *tag : {"DE-de", "no tag", "fr"}) {
      d->edtLanguage->setText(tag);
      d->findChild<QPushButton *>("btnLanguageAdd")->click();
    }
    d->chkImages->setChecked(false);
    d->accept();
  });
  action("actOptions_InternetOptions")->trigger();
  const QByteArray ini = TestEnv::readFile(SystemIniPath());
  EXPECT_TRUE(ini.contains("Start Page=" + url("/langs").toUtf8()));
  EXPECT_TRUE(ini.contains("AcceptLanguage=de-DE,fr"));
  EXPECT_TRUE(ini.contains("Display Inline Images=no"));

  TovWebBrowser *v = tabs().CurrentView();
  // A reload is needed before the page sees the new list; until then the title keeps the old
  // languages.
  v->Refresh();
  EXPECT_TRUE(WaitUntil([&] { return v->Title() == "l:de-DE,fr"; })) << v->Title().toStdString();
}

TEST_F(DesktopWiring, ThePrivacyPanelReportsOtherSitesCookiesAcceptedOrRefused) {
  TestHttpServer::Response cookie;
  cookie.body = "<p>ad</p>";
  cookie.extraHeaders = "Set-Cookie: track=1; Path=/\r\n";
  server.setResponse("/ad", cookie);
  ASSERT_TRUE(open());
  // Each case has its own hosts and article path, so the single expected row can only come from
  // that case's iframe.
  const struct {
    bool block;
    const char *site, *ads, *answer;
  } cases[] = {{false, "news.test", "ads.test", "Accepted"},
               {true, "news2.test", "ads2.test", "Refused"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    // The cookie choice is one of the Internet options.
    WhenModal<TFrmInternetOptions>([&](TFrmInternetOptions *d) {
      d->chkBlockThirdParty->setChecked(c.block);
      d->accept();
    });
    action("actOptions_InternetOptions")->trigger();
    TovWebBrowser *v = tabs().CurrentView();
    server.setPage("/article" + QString(c.site),
                   QString("<title>article</title><iframe src='%1'></iframe>")
                       .arg(testUrl(c.ads, "/ad"))
                       .toUtf8());
    const QString article = testUrl(c.site, "/article" + QString(c.site));
    // Counted before navigating, so the wait knows the iframe of this case has fetched the
    // cookie-setting response.
    const int adHits = server.hits("/ad");
    tabs().NavigatePage(v, article);
    ASSERT_TRUE(WaitUntil([&] {
      return v->LocationURL() == article && v->Title() == "article" && !v->Busy() &&
             server.hits("/ad") > adHits && window->statusBar1()->privacyImpacted();
    }));
    WaitFor(300); // the engine's word on the cookie comes from its network thread

    QStringList rows;
    WhenModal<TFrmPrivacyReport>([&](TFrmPrivacyReport *d) {
      for (int i = 0; i < d->lvPrivacySites->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = d->lvPrivacySites->topLevelItem(i);
        rows << item->text(0) + " " + item->text(1);
      }
      d->reject();
    });
    doubleClickPanel(TovStatusBar::PanelPrivacy);
    EXPECT_EQ(rows, QStringList{testUrl(c.ads, "") + " " + c.answer});
  }
}

TEST_F(DesktopWiring, FavoritesComeInFromABookmarkFileAndGoOutToOne) {
  ASSERT_TRUE(open());
  const QString in = env.path("in.html");
  // A bookmark file with one folder, Travel, holding one link, Trains.
  TestEnv::writeFile(in,
                     "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
                     "<DT><H3>Travel</H3>\n<DL><p>\n"
                     "<DT><A HREF=\"https://trains.example/\">Trains</A>\n</DL><p>\n</DL><p>\n");
  // Sets up a file-dialog handler that types the path and accepts. Inside it sits a message-box
  // handler, because the confirmation box only appears after the dialog has closed; the handler
  // records the box text and clicks its first button.
  const auto pick = [](const QString &file, QString *message) {
    WhenModal<QFileDialog>([file, message](QFileDialog *d) {
      WhenModal<QMessageBox>([message](QMessageBox *m) {
        *message = m->text();
        m->buttons().value(0)->click();
      });
      // Typed as the user would.
      d->findChild<QLineEdit *>("fileNameEdit")->setText(file);
      static_cast<QDialog *>(d)->accept();
    });
  };
  QString message;
  pick(in, &message);
  action("actTools_Favorites_Import")->trigger();
  EXPECT_EQ(message, "1 favorites have been imported.");
  // The folder becomes a subfolder of the favorites folder, and the link becomes a .url shortcut
  // named after its title.
  EXPECT_EQ(InternetShortcut::ReadUrl(GetFavoritesPath() + "/Travel/Trains.url"),
            "https://trains.example/");

  const QString out = env.path("out.html");
  pick(out, &message);
  action("actTools_Favorites_Export")->trigger();
  EXPECT_EQ(message, "Your favorites have been exported to " + out + ".");
  // The export nests the folder under four spaces and its link under eight.
  EXPECT_TRUE(TestEnv::readFile(out).contains("    <DT><H3>Travel</H3>\n    <DL><p>\n"
                                              "        <DT><A HREF=\"https://trains.example/\">"
                                              "Trains</A>\n    </DL><p>\n"))
      << TestEnv::readFile(out).toStdString();
}

} // namespace
