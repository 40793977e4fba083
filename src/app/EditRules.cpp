#include "app/EditRules.h"

#include <array>
#include <cmath>

namespace {
// Close to the old steps of text size, and each one a step of the engine's
// own zoom ladder, so zooming by keys or wheel passes through them: smallest
// 75 %, smaller 90 %, medium 100 %, larger 125 %, largest 150 %.
constexpr std::array<double, TextSizeCount> kFactors = {0.75, 0.9, 1.0, 1.25, 1.5};
} // namespace

EditMenuEnabling EditMenuEnablingFor(const EditMenuInput &in) {
  EditMenuEnabling out;
  out.cut = out.copy = out.paste = out.selectAll = out.find = in.hasDocument;
  if (in.addressBoxFocused) {
    out.cut = out.copy = in.boxHasSelection;
    out.paste = in.clipboardHasText;
    out.selectAll = in.boxHasText;
  }
  return out;
}

double TextSizeFactor(int size) {
  if (size < 0 || size >= TextSizeCount)
    return 1.0;
  return kFactors[size];
}

int TextSizeOfFactor(double factor) {
  for (int size = 0; size < TextSizeCount; ++size)
    if (std::abs(kFactors[size] - factor) < 0.005)
      return size;
  return -1;
}
