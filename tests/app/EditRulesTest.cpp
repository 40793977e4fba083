// The Edit menu's enabling and the text sizes, without a window.
#include "app/EditRules.h"

#include <gtest/gtest.h>

TEST(EditRules, EditMenuFollowsTheDocumentOrTheFocusedAddressBox) {
  struct Case {
    const char *what;
    EditMenuInput in;
    EditMenuEnabling out;
  };
  // Designated initializers leave every unnamed field false, so {} means no document, no focus and
  // an empty clipboard, and the expected {} means all five off. The outputs are in the order cut,
  // copy, paste, selectAll, find.
  const Case cases[] = {
      {"no document", {}, {}},
      {"a document", {.hasDocument = true}, {true, true, true, true, true}},
      {"box focused, nothing selected, empty clipboard",
       {.hasDocument = true, .addressBoxFocused = true, .boxHasText = true},
       {false, false, false, true, true}},
      {"box focused with a selection and clipboard text, no document",
       {.addressBoxFocused = true,
        .boxHasSelection = true,
        .boxHasText = true,
        .clipboardHasText = true},
       {true, true, true, true, false}},
      {"box focused and empty",
       {.hasDocument = true, .addressBoxFocused = true, .clipboardHasText = true},
       {false, false, true, false, true}},
      {"box state without its focus counts for nothing",
       {.hasDocument = false,
        .boxHasSelection = true,
        .boxHasText = true,
        .clipboardHasText = true},
       {}},
  };
  for (const Case &c : cases) {
    const EditMenuEnabling got = EditMenuEnablingFor(c.in);
    EXPECT_EQ(got.cut, c.out.cut) << c.what;
    EXPECT_EQ(got.copy, c.out.copy) << c.what;
    EXPECT_EQ(got.paste, c.out.paste) << c.what;
    EXPECT_EQ(got.selectAll, c.out.selectAll) << c.what;
    EXPECT_EQ(got.find, c.out.find) << c.what;
  }
}

TEST(EditRules, TextSizesAreRisingZoomFactorsFoundAgainFromTheirFactor) {
  // Without a view the factor is the neutral 1.0.
  EXPECT_EQ(TextSizeFactor(TextSizeWithoutView), 1.0);
  for (int size = 0; size < TextSizeCount; ++size) {
    // Each size's factor maps back to that same size, and each factor is larger than the one below
    // it.
    EXPECT_EQ(TextSizeOfFactor(TextSizeFactor(size)), size);
    if (size > 0) {
      EXPECT_LT(TextSizeFactor(size - 1), TextSizeFactor(size));
    }
  }
  // The engine hands factors back with rounding; other zooms are no size.
  EXPECT_EQ(TextSizeOfFactor(1.2500001), 3);
  for (double other : {0.5, 1.1, 2.0})
    EXPECT_EQ(TextSizeOfFactor(other), -1) << other;
  // Indexes outside 0 to TextSizeCount-1 fall back to the neutral factor instead of failing.
  for (int outside : {-1, TextSizeCount})
    EXPECT_EQ(TextSizeFactor(outside), 1.0) << outside;
}
