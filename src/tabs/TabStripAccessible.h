#pragma once

// The tabs of the strip as a screen reader meets them: a list of page tabs,
// each named by its title, the active one selected, pressed to activate.
namespace TabStripAccessible {
// Once per program; later calls do nothing.
void install();
} // namespace TabStripAccessible
