// The Help menu of the real window: the manual beside the program opened in
// a tab by F1, the mails through the desktop's mail program, and the About
// box with the engine's version.
#include "ModalDriver.h"
#include "WindowFixture.h"
#include "app/HelpMenu.h"
#include "app/TFrmAbout.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Stands in for the desktop's mail program.
class MailCatcher : public QObject {
  Q_OBJECT
public:
  // Registers this object for the mailto scheme, so QDesktopServices::openUrl calls the slot named
  // "open" instead of starting a mail program. The string must match the slot's name.
  MailCatcher() { QDesktopServices::setUrlHandler("mailto", this, "open"); }
  // Removes the handler, so mailto addresses opened after this object is gone use the default
  // handling again.
  ~MailCatcher() override { QDesktopServices::unsetUrlHandler("mailto"); }
  // Addresses in the order they were opened.
  QList<QUrl> opened;
public slots:
  void open(const QUrl &url) { opened << url; }
};

class HelpMenuWiring : public WindowFixture {
protected:
  QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
};

TEST_F(HelpMenuWiring, TheMenuIsLastOnTheBarWithItsItemsInOrder) {
  ASSERT_TRUE(open());
  const QList<QAction *> bar = window->menuBar()->actions();
  ASSERT_FALSE(bar.isEmpty());
  // The Help menu must be the last entry of the menu bar.
  QMenu *help = bar.last()->menu();
  ASSERT_TRUE(help);
  EXPECT_EQ(help->objectName(), "pmHelp");
  QStringList names;
  for (QAction *a : help->actions())
    names << (a->isSeparator() ? QString("-") : a->objectName());
  EXPECT_EQ(names, QStringList({"actHelp_HelpTopics", "actHelp_HomePage", "actHelp_Contact",
                                "actHelp_Feedback", "actHelp_TellaFriend", "-", "actHelp_About"}));
}

TEST_F(HelpMenuWiring, F1OpensTheShippedManualInTheBlankTab) {
  ASSERT_TRUE(open({"about:blank"}));
  const QString manual = HelpMenu::ManualPath();
  // ManualPath() returns an empty string when the manual file is not found beside the program.
  ASSERT_FALSE(manual.isEmpty()) << "the build puts the manual beside the program";
  QTest::keyClick(window.get(), Qt::Key_F1);
  ASSERT_TRUE(WaitUntil([&] {
    TovWebBrowser *v = tabs().CurrentView();
    // The page must have finished loading and show the manual's local file address before the tab
    // count is checked.
    return v && TabManager::IsPageComplete(v) &&
           QUrl(v->LocationURL()) == QUrl::fromLocalFile(manual);
  }));
  // The blank tab was reused.
  EXPECT_EQ(tabs().PageList().size(), 1);
  EXPECT_TRUE(WaitUntil([&] { return tabs().CurrentView()->Title() == "Kovra Browser Help"; }));
}

TEST_F(HelpMenuWiring, MailsGoToTheDesktopsMailProgram) {
  ASSERT_TRUE(open());
  MailCatcher mail;
  action("actHelp_Feedback")->trigger();
  action("actHelp_TellaFriend")->trigger();
  // Both triggers are handled synchronously, so both addresses are there at once without waiting.
  ASSERT_EQ(mail.opened.size(), 2);
  // FullyDecoded turns percent escapes back, so spaces and the subject text compare as written.
  EXPECT_EQ(mail.opened[0].toString(QUrl::FullyDecoded),
            "mailto:feedback@kovrabrowser.org?subject=Feedback - Kovra Browser");
  EXPECT_EQ(mail.opened[1].toString(QUrl::FullyDecoded),
            "mailto:?subject=Download Kovra Browser from https://www.kovrabrowser.org/"
            "&body=https://www.kovrabrowser.org/,");
}

TEST_F(HelpMenuWiring, AboutShowsTheVersionsAndClosesOnEscape) {
  ASSERT_TRUE(open());
  QString app, version, engine;
  WhenModal<TFrmAbout>([&](TFrmAbout *about) {
    app = about->lblApp->text();
    version = about->lblVersion->text();
    engine = about->memAbout->toPlainText();
    QTest::keyClick(about, Qt::Key_Escape);
  });
  action("actHelp_About")->trigger();
  EXPECT_EQ(app, "Kovra Browser");
  EXPECT_EQ(version, "1.0.5");
  // The text must begin with "Web engine: ", the engine's name and a version of at least
  // major.minor digits.
  EXPECT_TRUE(QRegularExpression(R"(^Web engine: Chromium \d+\.\d+)").match(engine).hasMatch())
      << engine.toStdString();
  // Closed: the menu item opens it again, and OK closes it.
  bool shown = false;
  // After Escape the About box can be opened again from the same menu item, and its OK button
  // closes it.
  WhenModal<TFrmAbout>([&](TFrmAbout *about) {
    shown = true;
    about->btnOk->click();
  });
  action("actHelp_About")->trigger();
  EXPECT_TRUE(shown);
}

} // namespace

#include "HelpMenuWiringTest.moc"
