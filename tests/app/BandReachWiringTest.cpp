// The bands at the top of the real window for the keyboard: F10 and the
// arrow keys reach every button, Enter presses it, Esc goes back to the
// page; a button's letter acts only together with Alt, never while typing.
#include "WindowFixture.h"
#include "chrome/CoolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

class BandReach : public WindowFixture {
protected:
  CoolBar *coolBar() const { return window->findChild<CoolBar *>("CoolBar1"); }
  QWidget *focus() const { return QApplication::focusWidget(); }
  QString focused() const { return focus() ? focus()->objectName() : QString(); }
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(focus() ? focus() : window.get(), Qt::Key(k), mods);
  }
  QWidget *page() const { return PageInputWidget(*tabs().CurrentView()); }
  bool inPage() const { return focus() && tabs().CurrentView()->isAncestorOf(focus()); }
  // The menu that drops down while `act` runs (closed again); null if none.
  QString menuOpenedBy(const std::function<void()> &act) {
    QString seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        seen = menu->objectName();
        menu->close();
      }
    });
    poll.start();
    act();
    WaitUntil([&] { return !seen.isEmpty(); }, 800);
    poll.stop();
    WaitUntil([] { return !QApplication::activePopupWidget(); }, 1000);
    // A letter presses its button as a short click that is still running,
    // and the window's keys work again once it is the active window again.
    QTest::qWait(250);
    window->activateWindow();
    WaitUntil([&] { return QApplication::activeWindow() == window.get(); }, 2000);
    return seen;
  }
};

TEST_F(BandReach, F10AndArrowsReachTheButtonsEnterPressesEscGoesBack) {
  server.setPage("/a", "<title>A</title><p>page</p>");
  ASSERT_TRUE(open({url("/a")}));
  page()->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return inPage(); }));

  key(Qt::Key_F10);
  EXPECT_EQ(focused(), "MainMenuBtn_File");
  key(Qt::Key_Right);
  EXPECT_EQ(focused(), "MainMenuBtn_Edit");
  key(Qt::Key_Left);
  EXPECT_EQ(focused(), "MainMenuBtn_File");
  // A menu button drops its menu.
  EXPECT_EQ(menuOpenedBy([&] { key(Qt::Key_Return); }), "pmFile");
  EXPECT_EQ(focused(), "MainMenuBtn_File");

  // Down to the standard buttons, along them to Refresh, and Enter reloads.
  key(Qt::Key_Down);
  ASSERT_TRUE(focus());
  EXPECT_EQ(focus()->parentWidget()->objectName(), "tlbStandardBtn");
  for (int i = 0; i < 10 && focused() != "ToolBtn_RefreshCurrent"; ++i)
    key(Qt::Key_Right);
  ASSERT_EQ(focused(), "ToolBtn_RefreshCurrent");
  const int hits = server.hits("/a");
  key(Qt::Key_Return);
  EXPECT_TRUE(WaitUntil([&] { return server.hits("/a") > hits; }, 5000));
  EXPECT_EQ(focused(), "ToolBtn_RefreshCurrent");
  key(Qt::Key_Up);
  EXPECT_EQ(focused(), "MainMenuBtn_File");

  key(Qt::Key_Escape);
  EXPECT_TRUE(WaitUntil([&] { return inPage(); })) << focused().toStdString();

  // From the address field F10 leaves and comes back the same way.
  auto *field = window->findChild<QComboBox *>("UrlBox");
  field->setFocus();
  key(Qt::Key_F10);
  EXPECT_EQ(focused(), "MainMenuBtn_File");
  key(Qt::Key_F10);
  EXPECT_EQ(focus(), field);
}

TEST_F(BandReach, AButtonsLetterActsOnlyWithAlt) {
  server.setPage("/a", "<title>A</title><p>page</p>");
  ASSERT_TRUE(open({url("/a")}));
  // Every button of the bands whose caption has an accelerator letter.
  QMap<QChar, QList<QToolButton *>> letters;
  for (QToolBar *bar : coolBar()->bars())
    for (auto *b : bar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
      const QString text = b->text();
      const int amp = int(text.indexOf(QRegularExpression("&[^&]")));
      if (b->isVisible() && amp >= 0)
        letters[text.at(amp + 1).toLower()] << b;
    }
  ASSERT_GE(letters.size(), 5);

  // With Alt the letter of a menu button drops its menu, from the page and
  // from the field alike.
  const QStringList menus = {"File", "Edit", "View", "Favorites"};
  auto *field = window->findChild<QComboBox *>("UrlBox");
  for (QWidget *from : {page(), static_cast<QWidget *>(field)}) {
    for (const QString &menu : menus) {
      auto *button = window->findChild<QToolButton *>("MainMenuBtn_" + menu);
      ASSERT_TRUE(button);
      const QChar letter = button->text().at(button->text().indexOf('&') + 1).toLower();
      ASSERT_EQ(letters.value(letter).size(), 1) << menu.toStdString();
      from->setFocus();
      const QString opened =
          menuOpenedBy([&] { QTest::keyClick(from, letter.toLatin1(), Qt::AltModifier); });
      EXPECT_EQ(opened, "pm" + menu) << "Alt+" << letter.toLatin1();
    }
  }

  // Alone, no letter presses a button, in a field or in the page.
  const int tabsBefore = int(tabs().PageList().size());
  for (QWidget *typingIn : {page(), static_cast<QWidget *>(field)}) {
    typingIn->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return focus() == typingIn; }));
    field->lineEdit()->clear();
    QString typed;
    for (auto it = letters.cbegin(); it != letters.cend(); ++it) {
      const QString opened = menuOpenedBy([&] { QTest::keyClick(typingIn, it.key().toLatin1()); });
      EXPECT_TRUE(opened.isEmpty())
          << "letter " << it.key().toLatin1() << " opened " << opened.toStdString();
      typed += it.key();
    }
    EXPECT_EQ(focus(), typingIn);
    if (typingIn == field) {
      EXPECT_EQ(field->lineEdit()->text(), typed);
    }
  }
  // The address box may suggest addresses for what was typed.
  if (QApplication::activePopupWidget())
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }));
  field->lineEdit()->clear();
  EXPECT_EQ(tabs().PageList().size(), tabsBefore);
  EXPECT_EQ(tabs().CurrentView()->LocationURL(), url("/a"));
}

} // namespace
