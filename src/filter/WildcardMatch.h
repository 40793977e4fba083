#pragma once

#include <QStringView>

// The address pattern test shared by the popup filter and whatever else
// matches addresses: "*" stands for any run of characters, also an empty one,
// "?" for exactly one character, every other character for itself, compared
// by character code (case matters). The pattern covers the whole text. An
// empty pattern matches nothing, not even an empty text.
//
// Middle segments (between runs of "*") are taken at their leftmost
// occurrence and the text after the last "*" must end the text, so the test
// never backtracks: it is linear in the text for each segment.
bool WildcardMatch(QStringView text, QStringView pattern);
