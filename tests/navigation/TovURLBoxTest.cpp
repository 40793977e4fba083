// The address box as the user drives it: its list of typed addresses and
// System.ini, the keys with the list open and closed, the mouse, the edit
// field's own rules and the suggestions while typing.
#include "navigation/TovURLBox.h"

#include "TestEnv.h"
#include "Wait.h"
#include "navigation/UrlBoxItemDelegate.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Returns `count` distinct addresses e0 to e(count-1), in order.
QStringList numbered(int count) {
  QStringList list;
  for (int i = 0; i < count; ++i)
    list << QString("http://e%1.example/").arg(i);
  return list;
}

class TovURLBoxTest : public ::testing::Test {
protected:
  void SetUp() override { InitAppPaths(QString()); }

  // A shown, active window with a box that has loaded `systemIni`.
  TovURLBox *makeBox(const QByteArray &systemIni, bool registryUpdate = true) {
    // A null array leaves System.ini as it is, while an empty array still overwrites it.
    if (!systemIni.isNull())
      TestEnv::writeFile(SystemIniPath(), systemIni);
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    box = new TovURLBox(window.get());
    // RegistryUpdate is set before the box is shown. When it is false, keyboard commits stay out
    // of System.ini.
    box->RegistryUpdate = registryUpdate;
    layout->addWidget(box);
    layout->addStretch();
    window->resize(500, 400);
    window->show();
    window->activateWindow();
    // The key clicks below need the window active and the box focused. The spy is created last, so
    // it counts only selections the test makes.
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    box->setFocus();
    selected = std::make_unique<QSignalSpy>(box, &TovURLBox::urlSelected);
    return box;
  }

  QString lastSelected() const {
    return selected->isEmpty() ? QString("<none>") : selected->last().at(0).toString();
  }
  QStringList stored() const { return IniFile(SystemIniPath()).keys("TypedURLs"); }
  QString storedValue(const char *name) const {
    return IniFile(SystemIniPath()).readString("TypedURLs", name, "<missing>");
  }
  void type(const QString &text) { QTest::keyClicks(box->lineEdit(), text); }
  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Keys go to the popup list while it is open and to the line edit otherwise, where a user's
    // keys would land.
    QTest::keyClick(box->isListOpen() ? static_cast<QWidget *>(box->view()) : box->lineEdit(), k,
                    mods);
  }
  int selectedRow() const {
    const QModelIndex i = box->view()->currentIndex();
    return i.isValid() ? i.row() : -1;
  }

  TestEnv env;
  std::unique_ptr<QWidget> window;
  TovURLBox *box = nullptr;
  std::unique_ptr<QSignalSpy> selected;
};
} // namespace

TEST_F(TovURLBoxTest, LoadsOnceAndCommitsTheTextWithEnter) {
  // Url1 and Url3 are read despite the gap in numbering, while Url26 is not read.
  makeBox("[TypedURLs]\nUrl1=a\nUrl3=c\nUrl26=z\n");
  EXPECT_EQ(box->entries(), (QStringList{"a", "c"}));
  EXPECT_TRUE(box->text().isEmpty());
  // Later changes of the file are not read: typing never waits on the disk.
  TestEnv::writeFile(SystemIniPath(), "[TypedURLs]\nUrl1=other\n");

  type("c");
  // Committing text already in the list moves it to the top instead of adding a copy. System.ini
  // is rewritten in the new order.
  key(Qt::Key_Return);
  EXPECT_EQ(lastSelected(), "c");
  EXPECT_EQ(box->rememberedUrl(), "c");
  EXPECT_EQ(box->entries(), (QStringList{"c", "a"}));
  EXPECT_EQ(storedValue("Url1"), "c");
  EXPECT_EQ(storedValue("Url2"), "a");

  // An empty box commits an empty entry, stored as an empty value.
  box->SetUrl(QString());
  // Keypad Enter commits just like Return.
  key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(selected->count(), 2);
  EXPECT_EQ(lastSelected(), "");
  EXPECT_EQ(box->entries(), (QStringList{"", "c", "a"}));
  EXPECT_EQ(storedValue("Url1"), "");
}

TEST_F(TovURLBoxTest, WithoutRegistryUpdateTheKeyboardStoresNothing) {
  // With RegistryUpdate off, the box's own list still changes, but System.ini keeps its single
  // key.
  makeBox("[TypedURLs]\nUrl1=a\n", false);
  type("b");
  key(Qt::Key_Return);
  EXPECT_EQ(lastSelected(), "b");
  EXPECT_EQ(box->entries(), (QStringList{"b", "a"}));
  EXPECT_EQ(stored(), QStringList{"Url1"});
  EXPECT_EQ(storedValue("Url1"), "a");
}

TEST_F(TovURLBoxTest, KeysWithTheListClosed) {
  makeBox("[TypedURLs]\nUrl1=a\nUrl2=b\n");
  box->SetUrl("b");
  box->lineEdit()->selectAll();
  // Up with the list closed neither opens it nor changes the text.
  key(Qt::Key_Up);
  EXPECT_FALSE(box->isListOpen());
  EXPECT_EQ(box->text(), "b");

  for (Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::AltModifier}) {
    box->lineEdit()->selectAll();
    // Down and Alt+Down both open the list and drop the text selection. Row 1 holds "b", the text.
    key(Qt::Key_Down, mods);
    ASSERT_TRUE(box->isListOpen());
    EXPECT_FALSE(box->lineEdit()->hasSelectedText());
    // The entry equal to the text is the selected one.
    EXPECT_EQ(selectedRow(), 1);
    box->hidePopup();
  }
  EXPECT_EQ(selected->count(), 0);
}

TEST_F(TovURLBoxTest, KeysWithTheListOpen) {
  IniFile ini;
  for (int i = 0; i < 25; ++i)
    ini.writeString("TypedURLs", QString("Url%1").arg(i + 1), numbered(25).at(i));
  makeBox(ini.serialize());
  // Twenty-five entries are stored but the box holds thirty. This separates the 25-entry limits on
  // walking and storing from the list's size.
  box->setEntries(numbered(30)); // the list grows past 25 during a run
  type("typed");
  key(Qt::Key_Down);
  ASSERT_TRUE(box->isListOpen());
  // Nothing selected: Enter does nothing at all.
  EXPECT_EQ(selectedRow(), -1);
  key(Qt::Key_Return);
  EXPECT_TRUE(box->isListOpen());
  EXPECT_EQ(selected->count(), 0);

  // Down walks the list, the text following, and stops at the 25th entry.
  key(Qt::Key_Down);
  EXPECT_EQ(selectedRow(), 0);
  EXPECT_EQ(box->text(), "http://e0.example/");
  // Thirty Downs from row 0 stop at row 24, not at row 29.
  for (int i = 0; i < 30; ++i)
    key(Qt::Key_Down);
  EXPECT_EQ(selectedRow(), 24);
  key(Qt::Key_Up);
  EXPECT_EQ(selectedRow(), 23);
  EXPECT_FALSE(box->lineEdit()->hasSelectedText());

  // Enter takes the entry: to the top, selected, stored, raised.
  key(Qt::Key_Return);
  EXPECT_FALSE(box->isListOpen());
  EXPECT_EQ(lastSelected(), "http://e23.example/");
  EXPECT_EQ(box->rememberedUrl(), "http://e23.example/");
  EXPECT_EQ(box->entries().first(), "http://e23.example/");
  // Moving the entry to the top keeps the list at 30; nothing is dropped.
  EXPECT_EQ(box->entries().size(), 30);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->lineEdit()->selectedText(), "http://e23.example/");
  EXPECT_EQ(storedValue("Url1"), "http://e23.example/");
  // Only 25 keys are written, though the box holds 30.
  EXPECT_EQ(stored().size(), 25);

  // Escape, Alt+Up and Alt+Down close the list with the whole text selected.
  const std::pair<Qt::Key, Qt::KeyboardModifiers> closers[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                               {Qt::Key_Up, Qt::AltModifier},
                                                               {Qt::Key_Down, Qt::AltModifier}};
  for (const auto &[k, mods] : closers) {
    key(Qt::Key_Down);
    ASSERT_TRUE(box->isListOpen());
    key(k, mods);
    EXPECT_FALSE(box->isListOpen()) << k;
    EXPECT_EQ(box->lineEdit()->selectedText(), box->text()) << k;
  }
  // Typing closes the list and goes to the text.
  key(Qt::Key_Down);
  ASSERT_TRUE(box->isListOpen());
  QTest::keyClicks(box->view(), "q");
  EXPECT_FALSE(box->isListOpen());
  EXPECT_TRUE(box->text().endsWith("q"));
  // The count is still 1, because closing the list by typing commits nothing.
  EXPECT_EQ(selected->count(), 1);
}

TEST_F(TovURLBoxTest, TheOwnersKeyHandlerRunsFirstAndMayTakeTheKey) {
  makeBox("[TypedURLs]\nUrl1=a\n");
  QStringList seen;
  // The handler sees each key before the box does. Returning true for any Ctrl chord takes that
  // key, so Ctrl+Return commits nothing and Ctrl+Down leaves the list unmoved. The Control key
  // itself is passed on and not taken.
  box->OnKeyDown = [&](TovURLBox *, int k, Qt::KeyboardModifiers mods) {
    if (k != Qt::Key_Control) // the Ctrl key itself comes first, as from a keyboard
      seen << QKeySequence(k | mods.toInt()).toString();
    return k != Qt::Key_Control && (mods & Qt::ControlModifier);
  };
  type("x");
  key(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(selected->count(), 0);
  key(Qt::Key_Down);
  key(Qt::Key_Down, Qt::ControlModifier); // taken: the selection stays
  EXPECT_EQ(selectedRow(), -1);
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_EQ(lastSelected(), "a");
  // The record shows the handler saw each key once, in the order sent, including the typed "x".
  EXPECT_EQ(seen, (QStringList{"X", "Ctrl+Return", "Down", "Ctrl+Down", "Down", "Return"}));
}

TEST_F(TovURLBoxTest, AMousePickRaisesAndStoresButDoesNotMoveTheEntry) {
  makeBox("[TypedURLs]\nUrl1=a\nUrl2=b\nUrl3=c\n", false);
  box->SetUrl("typed");
  key(Qt::Key_Down);
  ASSERT_TRUE(box->isListOpen());
  // The list ignores a release right after it opened, as from the opening click.
  WaitFor(QApplication::doubleClickInterval() + 100);
  QAbstractItemView *list = box->view();
  const QPoint at = list->visualRect(list->model()->index(2, 0)).center();
  QTest::mouseMove(list->viewport(), at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(WaitUntil([&] { return !selected->isEmpty(); }, 2000));
  EXPECT_EQ(lastSelected(), "c");
  EXPECT_EQ(box->rememberedUrl(), "c");
  // A pick leaves the list order as it was. Only the text, the remembered URL and the selection
  // follow it.
  EXPECT_EQ(box->entries(), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(box->lineEdit()->selectedText(), "c");
  // Stored whatever RegistryUpdate says.
  TestEnv::writeFile(SystemIniPath(), "");
  box->SetUrl("x");
  key(Qt::Key_Down);
  WaitFor(QApplication::doubleClickInterval() + 100);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(0, 0)).center());
  ASSERT_TRUE(WaitUntil([&] { return selected->count() == 2; }, 2000));
  EXPECT_EQ(stored(), (QStringList{"Url1", "Url2", "Url3"}));
}

TEST_F(TovURLBoxTest, TheEditFieldsOwnRules) {
  makeBox("[TypedURLs]\nUrl1=a\nUrl2=b\n");
  QLineEdit *edit = box->lineEdit();
  box->SetUrl("http://double.example/click");
  // A double click selects the whole address.
  QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
  EXPECT_EQ(edit->selectedText(), "http://double.example/click");

  struct Case {
    const char *text;
    int cursor;
    const char *expected;
  } cases[] = {
      {"//host/x", 0, "/host/x"},       {"://host", 0, "//host"},
      {"//host", 1, "/host"}, // not at the start: an ordinary Delete
      {"http://host", 0, "ttp://host"}, {"/x", 0, "x"},
  };
  // Each case removes exactly the one character after the cursor, also when the text starts with
  // slashes.
  for (const Case &c : cases) {
    box->SetUrl(c.text);
    edit->setCursorPosition(c.cursor);
    key(Qt::Key_Delete);
    EXPECT_EQ(box->text(), c.expected) << c.text;
  }
  // The wheel changes nothing.
  box->SetUrl("b");
  // A downward wheel notch over the closed box must not step through the entries.
  QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &wheel);
  EXPECT_EQ(box->text(), "b");
  EXPECT_EQ(selected->count(), 0);
}

TEST_F(TovURLBoxTest, SetUrlAndClearTypedUrls) {
  makeBox("[TypedURLs]\nUrl1=a\nUrl2=b\n[Main]\nStart Page=home\n");
  box->SetUrl("http://set.example/");
  EXPECT_EQ(box->text(), "http://set.example/");
  EXPECT_EQ(box->rememberedUrl(), "http://set.example/");
  EXPECT_EQ(box->entries(), (QStringList{"a", "b"})); // SetUrl leaves the list alone
  // Clearing empties the list and its [TypedURLs] section. It keeps the box text and the other
  // sections of System.ini.
  box->ClearTypedUrls();
  EXPECT_TRUE(box->entries().isEmpty());
  EXPECT_EQ(box->count(), 0);
  EXPECT_EQ(box->text(), "http://set.example/");
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(IniFile(SystemIniPath()).readString("Main", "Start Page", {}), "home");
}

TEST_F(TovURLBoxTest, TypingSuggestsTypedAddressesThenOtherSources) {
  makeBox("[TypedURLs]\nUrl1=http://www.example.org/\nUrl2=http://other.example/\n"
          "Url3=http://www.exam.example/\n");
  SuggestionIndex history;
  history.setAddresses({"http://www.example.org/", "https://example.net/x"});
  box->addSuggestionSource(&history);
  // Typed addresses come first, in stored order, followed by matches from other sources that are
  // not yet listed. "other.example" is not matched by "exa".
  type("exa");
  EXPECT_EQ(box->suggestions(), (QStringList{"http://www.example.org/", "http://www.exam.example/",
                                             "https://example.net/x"}));
  EXPECT_TRUE(box->isSuggesting());
  // Suggestions show in a popup of their own, not in the entry list.
  EXPECT_FALSE(box->isListOpen());

  // Escape gives the typed text back; Down and Enter take a suggestion.
  type("m");
  ASSERT_TRUE(box->isSuggesting());
  QWidget *suggestions = QApplication::activePopupWidget();
  ASSERT_NE(suggestions, nullptr);
  // Down in the popup puts the first suggestion into the box.
  QTest::keyClick(suggestions, Qt::Key_Down);
  EXPECT_EQ(box->text(), "http://www.example.org/");
  QTest::keyClick(suggestions, Qt::Key_Escape);
  EXPECT_FALSE(box->isSuggesting());
  EXPECT_EQ(box->text(), "exam");

  type("p");
  EXPECT_EQ(box->suggestions(), (QStringList{"http://www.example.org/", "https://example.net/x"}));
  suggestions = QApplication::activePopupWidget();
  ASSERT_NE(suggestions, nullptr);
  QTest::keyClick(suggestions, Qt::Key_Down);
  QTest::keyClick(suggestions, Qt::Key_Return);
  EXPECT_FALSE(box->isSuggesting());
  EXPECT_EQ(lastSelected(), "http://www.example.org/");

  // Nothing matches: no list.
  box->SetUrl(QString());
  type("zzz");
  EXPECT_TRUE(box->suggestions().isEmpty());
  EXPECT_FALSE(box->isSuggesting());
}

TEST_F(TovURLBoxTest, EntriesThatAreNotAvailableAreDrawnGrey) {
  makeBox("[TypedURLs]\nUrl1=http://wwwwwwwwwwww.example/\n");
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 300, UrlBoxItemDelegate::kItemHeight);
  option.font = box->font();
  option.fontMetrics = QFontMetrics(option.font);
  option.palette.setColor(QPalette::Base, Qt::white);
  option.palette.setColor(QPalette::Text, Qt::black);
  // Dark is made red, so text drawn in the Dark color can be found by its pixels against the white
  // Base and black Text.
  option.palette.setColor(QPalette::Dark, Qt::red);
  const QModelIndex index = box->model()->index(0, 0);
  // True when some pixel of the text is more red than anything else.
  const auto drawnRed = [&](bool available) {
    box->OnEntryAvailable = [available](const QString &) { return available; };
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    box->itemDelegate()->paint(&p, option, index);
    p.end();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 30; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
          return true;
      }
    return false;
  };
  // OnEntryAvailable returning false gives text in the Dark color. Returning true gives normal
  // text.
  EXPECT_TRUE(drawnRed(false));
  EXPECT_FALSE(drawnRed(true));
}
