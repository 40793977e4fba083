#pragma once

// The decisions of the Edit menu and of View > Text Size, free of windows and
// pages.

// What the Edit menu sees when it opens.
struct EditMenuInput {
  bool hasDocument = false;       // the current view has a document
  bool addressBoxFocused = false; // the address box holds the focus
  bool boxHasSelection = false;   // ... with selected text
  bool boxHasText = false;
  bool clipboardHasText = false;
};

struct EditMenuEnabling {
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool selectAll = false;
  bool find = false;
};

// The page commands follow the document; while the address box has the
// focus the clipboard commands follow the box instead, and Find still
// follows the page.
EditMenuEnabling EditMenuEnablingFor(const EditMenuInput &in);

// Text sizes 0 (smallest) to 4 (largest) as page zoom factors.
constexpr int TextSizeCount = 5;
constexpr int TextSizeWithoutView = 2; // medium
double TextSizeFactor(int size);       // 1.0 for a size out of range
// The size whose factor `factor` is, or -1 when it is none of them (the
// user zoomed the page by other means).
int TextSizeOfFactor(double factor);
