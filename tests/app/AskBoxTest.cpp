// The confirmation box: answers, the check box written back, its fixed layout.
#include "app/AskBox.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {
// yesFirst picks which button starts with focus and is the default; checkedBefore is the check box
// state passed in; act drives the open dialog; the expect fields are the returned answer and the
// state written back.
struct AnswerCase {
  const char *name;
  bool yesFirst;
  bool checkedBefore;
  std::function<void(AskBoxDialog *)> act;
  bool expectYes;
  bool expectChecked;
};

// Toggles the check box the way a user does, then ends the box with `end`.
std::function<void(AskBoxDialog *)> toggleThen(std::function<void(AskBoxDialog *)> end) {
  // end is captured by value, so the returned lambda can run after toggleThen has returned.
  return [end](AskBoxDialog *d) {
    // On the indicator: the box is wider than its clickable text.
    QTest::mouseClick(d->checkBox(), Qt::LeftButton, {}, QPoint(6, d->checkBox()->height() / 2));
    end(d);
  };
}

void clickYes(AskBoxDialog *d) {
  QTest::mouseClick(d->yesButton(), Qt::LeftButton);
}
void clickNo(AskBoxDialog *d) {
  QTest::mouseClick(d->noButton(), Qt::LeftButton);
}
void pressEnter(AskBoxDialog *d) {
  PressKey(d, Qt::Key_Return);
}
void pressEscape(AskBoxDialog *d) {
  PressKey(d, Qt::Key_Escape);
}

class AskBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};
} // namespace

// AskBox takes the check state by reference and writes the final state back, whatever the answer;
// it returns true only for Yes.
TEST_P(AskBoxAnswer, ReportsAnswerAndFinalCheckState) {
  const AnswerCase &c = GetParam();
  WhenModal<AskBoxDialog>(c.act);
  bool checked = c.checkedBefore;
  // The last two arguments are the captions of the No and Yes buttons.
  const bool yes = AskBox("Kovra Browser", "Close?", "Don't ask me again", AskFontStyle::Plain,
                          checked, c.yesFirst, "No", "Yes");
  EXPECT_EQ(yes, c.expectYes);
  EXPECT_EQ(checked, c.expectChecked);
}

// The third argument turns each case's name into the suffix of the generated test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AskBoxAnswer,
    ::testing::Values(
        // A checked box counts even when the answer is No.
        AnswerCase{"NoWithBoxChecked", true, false, toggleThen(clickNo), false, true},
        AnswerCase{"YesWithBoxCleared", true, true, toggleThen(clickYes), true, false},
        AnswerCase{"EnterAnswersNoWhenNoComesFirst", false, false, pressEnter, false, false},
        AnswerCase{"EnterAnswersYesWhenYesComesFirst", true, false, pressEnter, true, false},
        // Tab moves from the first button to the second, so Enter answers Yes.
        AnswerCase{"TabThenEnterReachesYes", false, false,
                   [](AskBoxDialog *d) {
                     PressKey(d, Qt::Key_Tab);
                     pressEnter(d);
                   },
                   true, false},
        // Escape is not the Yes button: No, and the box still comes back.
        AnswerCase{"EscapeIsNoAndKeepsTheBox", true, false, toggleThen(pressEscape), false, true},
        AnswerCase{"ClosedByProgramIsNo", true, true, [](AskBoxDialog *d) { d->close(); }, false,
                   true}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

namespace {
// The widgets a Tab walks through, starting at `from`.
QList<QWidget *> tabChain(QWidget *from, int count) {
  // Steps along nextInFocusChain, keeping only the widgets that accept Tab focus, until count of
  // them are collected.
  QList<QWidget *> out;
  for (QWidget *w = from; out.size() < count; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus)
      out << w;
  return out;
}
} // namespace

TEST(AskBoxLayout, FixedPixelLayoutWithoutCloseButton) {
  AskBoxDialog d("Caption", "Title\r\nhttp://a/\r\n\r\nClose it?", "Check", AskFontStyle::Bold,
                 true, true, "No", "Yes");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

  // The buttons are 75 by 25 pixels, 5 pixels apart: Yes spans 232 to 307 and No spans 312 to 387,
  // both at y 108.
  EXPECT_EQ(d.size(), QSize(403, 140));
  EXPECT_EQ(d.iconLabel()->geometry(), QRect(16, 16, 32, 32));
  EXPECT_FALSE(d.iconLabel()->pixmap().isNull());
  // The message and the check box share x 64 and width 321; the check box sits at y 86, just below
  // the message's 68 pixel height.
  EXPECT_EQ(d.messageBox()->geometry(), QRect(64, 16, 321, 68));
  EXPECT_EQ(d.checkBox()->geometry(), QRect(64, 86, 321, 17));
  EXPECT_EQ(d.yesButton()->geometry(), QRect(232, 108, 75, 25));
  EXPECT_EQ(d.noButton()->geometry(), QRect(312, 108, 75, 25));

  EXPECT_TRUE(d.isModal());
  EXPECT_EQ(d.windowTitle(), "Caption");
  EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  EXPECT_TRUE(d.messageBox()->isReadOnly());
  EXPECT_EQ(d.messageBox()->frameShape(), QFrame::NoFrame);
  EXPECT_TRUE(d.messageBox()->font().bold());
  // CR LF pairs are line breaks, the empty line included.
  EXPECT_EQ(d.messageBox()->document()->blockCount(), 4);
  // The text shows the lines joined by plain "\n".
  EXPECT_EQ(d.messageBox()->toPlainText(), "Title\nhttp://a/\n\nClose it?");
  EXPECT_TRUE(d.checkBox()->isChecked());
  EXPECT_EQ(d.checkBox()->text(), "Check");
}

// Both orders are checked: the first button has focus and is the default, and Tab goes to the
// second button and then to the check box.
TEST(AskBoxLayout, FocusOrderFollowsYesFirst) {
  for (bool yesFirst : {true, false}) {
    AskBoxDialog d("C", "M", "Check", AskFontStyle::Plain, false, yesFirst, "No", "Yes");
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QPushButton *first = yesFirst ? d.yesButton() : d.noButton();
    QPushButton *second = yesFirst ? d.noButton() : d.yesButton();
    EXPECT_EQ(d.focusWidget(), first) << yesFirst;
    EXPECT_TRUE(first->isDefault()) << yesFirst;
    EXPECT_EQ(tabChain(first, 3), (QList<QWidget *>{first, second, d.checkBox()})) << yesFirst;
  }
}

TEST(AskBoxLayout, MessageFontStyles) {
  // Bold is left out of the set, so only the other three styles may show.
  const AskFontStyles all =
      AskFontStyle::Italic | AskFontStyle::Underline | AskFontStyle::StrikeOut;
  // An empty check-box caption is allowed here, since only the message font is checked.
  AskBoxDialog styled("C", "M", "", all, false, true, "No", "Yes");
  const QFont f = styled.messageBox()->font();
  EXPECT_FALSE(f.bold());
  EXPECT_TRUE(f.italic());
  EXPECT_TRUE(f.underline());
  EXPECT_TRUE(f.strikeOut());
  AskBoxDialog plain("C", "M", "", AskFontStyle::Plain, false, true, "No", "Yes");
  const QFont p = plain.messageBox()->font();
  EXPECT_FALSE(p.bold() || p.italic() || p.underline() || p.strikeOut());
}
