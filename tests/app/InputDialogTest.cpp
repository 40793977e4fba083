// The one-line input box: OK hands the text back, anything else keeps the
// value; the layout follows the font in dialog units.
#include "app/InputDialog.h"
#include "ModalDriver.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// One way of ending the dialog. `name` becomes the test's suffix, `end` closes the dialog,
// `expectOk` is what InputDialog returns, and `expectValue` is the text the variable holds
// afterwards.
struct EndCase {
  const char *name;
  std::function<void(InputDialogWindow *)> end;
  bool expectOk;
  const char *expectValue;
};

class InputDialogEnd : public ::testing::TestWithParam<EndCase> {};
} // namespace

TEST_P(InputDialogEnd, OnlyOkWritesTheValueBack) {
  const EndCase &c = GetParam();
  // The handler runs once the dialog is modal. It first types over the selected value, then ends
  // the dialog in the case's way.
  WhenModal<InputDialogWindow>([c](InputDialogWindow *d) {
    // The value comes up selected, so typing replaces it.
    QTest::keyClicks(d->edit(), "edited");
    c.end(d);
  });
  QString value = "original";
  // The value is passed by reference and overwritten only when the call returns true. The expected
  // values show the five endings: Enter, the OK button, the cancel button, Escape and closing the
  // window.
  EXPECT_EQ(InputDialog("Rename", "Name:", value, "Cancel", "OK"), c.expectOk);
  EXPECT_EQ(value, c.expectValue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputDialogEnd,
    ::testing::Values(
        EndCase{"EnterConfirms", [](InputDialogWindow *d) { PressKey(d, Qt::Key_Return); }, true,
                "edited"},
        EndCase{"OkButton",
                [](InputDialogWindow *d) { QTest::mouseClick(d->okButton(), Qt::LeftButton); },
                true, "edited"},
        EndCase{"CancelButton",
                [](InputDialogWindow *d) { QTest::mouseClick(d->cancelButton(), Qt::LeftButton); },
                false, "original"},
        EndCase{"Escape", [](InputDialogWindow *d) { PressKey(d, Qt::Key_Escape); }, false,
                "original"},
        EndCase{"WindowClosed", [](InputDialogWindow *d) { d->close(); }, false, "original"}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

TEST(InputDialogLayout, MulDivRoundsToNearest) {
  struct Case {
    int a, b, c, expect;
  };
  // MulDiv rounds a*b/c to the nearest integer, with halves away from zero. 63*15/8 = 118.125
  // gives 118, 63*17/8 = 133.875 gives 134, 5/2 gives 3, and -5/2 or 5/-2 gives -3. A zero divisor
  // returns -1.
  for (const Case &k :
       {Case{280, 7, 4, 490}, Case{63, 15, 8, 118}, Case{63, 17, 8, 134}, Case{5, 1, 2, 3},
        Case{-5, 1, 2, -3}, Case{5, 1, -2, -3}, Case{1, 1, 0, -1}})
    EXPECT_EQ(InputDialogWindow::MulDiv(k.a, k.b, k.c), k.expect)
        << k.a << "*" << k.b << "/" << k.c;
}

namespace {
int rounded(double v) {
  // Adds 0.5 and truncates, which rounds to nearest for the non-negative sizes used here.
  return static_cast<int>(v + 0.5);
}
} // namespace

TEST(InputDialogLayout, SizesFollowTheFont) {
  for (int points : {8, 10, 14, 24}) {
    QFont font = QApplication::font();
    font.setPointSize(points);
    InputDialogWindow d("Caption", "Prompt:", "value", "Cancel", "OK", font);
    SCOPED_TRACE(points);

    const QFontMetrics fm(font);
    // Average character width: the advance of the 52 Latin letters divided by 52, as an integer.
    const int w = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    const int h = fm.height();
    // What the prompt label needs above `points` pixels is taken as the amount everything below
    // the label moves down.
    const int grow = d.promptLabel()->height() - points;
    // Dialog units: a quarter of W across, an eighth of H down.
    auto x = [w](double du) { return rounded(du * w / 4); };
    auto y = [h](double du) { return rounded(du * h / 8); };

    EXPECT_EQ(d.font(), font);
    // The window is 280 by 63 dialog units, and only its height grows with the label.
    EXPECT_EQ(d.size(), QSize(x(280), y(63) + grow));
    EXPECT_EQ(d.promptLabel()->pos(), QPoint(x(8), y(8)));
    EXPECT_EQ(d.edit()->geometry().topLeft(), QPoint(x(8), y(19) + grow));
    EXPECT_EQ(d.edit()->width(), x(264));
    EXPECT_EQ(d.okButton()->geometry(), QRect(x(167), y(41) + grow, x(50), y(14)));
    EXPECT_EQ(d.cancelButton()->geometry(), QRect(x(221), y(41) + grow, x(50), y(14)));
    // Everything fits inside the window.
    EXPECT_LE(d.cancelButton()->geometry().right(), d.width());
    EXPECT_LE(d.okButton()->geometry().bottom(), d.height());
  }
}

TEST(InputDialogLayout, LongerPromptGrowsTheWindow) {
  const QFont font = QApplication::font();
  InputDialogWindow one("C", "One line", "", "Cancel", "OK", font);
  InputDialogWindow three("C", "One\nTwo\nThree", "", "Cancel", "OK", font);
  // Two more prompt lines make the label taller, and the window, the edit field and the buttons
  // all move or grow by exactly that amount.
  const int extra = three.promptLabel()->height() - one.promptLabel()->height();
  EXPECT_GT(extra, 0);
  EXPECT_EQ(three.height() - one.height(), extra);
  EXPECT_EQ(three.okButton()->y() - one.okButton()->y(), extra);
  EXPECT_EQ(three.edit()->y() - one.edit()->y(), extra);
}

TEST(InputDialogLayout, StartsWithTheValueSelectedAndOkAsDefault) {
  InputDialogWindow d("Caption", "Prompt:", "some value", "Abort", "Go", QApplication::font());
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(d.windowTitle(), "Caption");
  EXPECT_EQ(d.promptLabel()->text(), "Prompt:");
  EXPECT_EQ(d.edit()->text(), "some value");
  EXPECT_EQ(d.edit()->selectedText(), "some value");
  EXPECT_EQ(d.focusWidget(), d.edit());
  EXPECT_TRUE(d.okButton()->isDefault());
  EXPECT_EQ(d.okButton()->text(), "Go");
  EXPECT_EQ(d.cancelButton()->text(), "Abort");
}

TEST(InputDialogLayout, TakesTheFontOfTheOwnersWindow) {
  QWidget owner;
  QFont big = owner.font();
  big.setPointSize(30);
  owner.setFont(big);
  // The child sets no font of its own, and the dialog takes its font from the window that owns the
  // child.
  auto *child = new QWidget(&owner);
  QFont captured;
  WhenModal<InputDialogWindow>([&captured](InputDialogWindow *d) {
    captured = d->font();
    d->reject();
  });
  QString value;
  // Rejected, so the call returns false. The handler saw the owner's 30-point font.
  EXPECT_FALSE(InputDialog("C", "P", value, "Cancel", "OK", child));
  EXPECT_EQ(captured.pointSize(), 30);
}
