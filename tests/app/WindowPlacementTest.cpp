// Where the main window comes back, over made-up monitor arrangements.
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

using WindowPlacement::Place;

namespace {
const QRect kLeft(0, 0, 1920, 1080);       // the primary monitor in most cases
const QRect kRight(1920, 0, 1280, 1024);   // a second monitor beside it
const QRect kAbove(-200, -900, 1600, 900); // a third, above and left of the primary
const QRect kSaved(200, 110, 550, 400);    // the default normal bounds

struct Case {
  const char *name;
  QPoint centre;
  bool maximized;
  QRect bounds;
  QVector<QRect> screens;
  int primary;
  QRect expectBounds;
  bool expectMaximized;
};

// Test names carry the case's name rather than its bytes.
void PrintTo(const Case &c, std::ostream *os) {
  *os << c.name;
}

class Placement : public ::testing::TestWithParam<Case> {};
} // namespace

TEST_P(Placement, PutsTheWindowWhereItCanBeSeen) {
  const Case &c = GetParam();
  const WindowPlacement::Result r = Place(c.centre, c.maximized, c.bounds, c.screens, c.primary);
  EXPECT_EQ(r.bounds, c.expectBounds);
  EXPECT_EQ(r.maximized, c.expectMaximized);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // No Browser.ini: centre (1, 1) lies on the primary monitor, maximised
        // there; the normal bounds sit inside it for a later restore.
        Case{"FirstStartMaximisesOnThePrimary",
             {1, 1},
             true,
             kSaved,
             {kLeft, kRight},
             0,
             {0, 0, 550, 400},
             true},
        // Closed maximised on the second monitor: maximised there again.
        Case{"MaximisedComesBackOnItsMonitor",
             {2560, 512},
             true,
             kSaved,
             {kLeft, kRight},
             0,
             {2286, 313, 550, 400},
             true},
        Case{"MaximisedNearAnEdgeStaysOnItsMonitor",
             {1925, 5},
             true,
             kSaved,
             {kLeft, kRight},
             0,
             {1920, 0, 550, 400},
             true},
        // The monitor is gone: maximised on the primary, wherever it is listed.
        Case{"CentreOnNoMonitorMaximisesOnThePrimary",
             {5000, 300},
             false,
             kSaved,
             {kRight, kLeft},
             1,
             {685, 340, 550, 400},
             true},
        Case{"MinimisedFarAwayMaximisesOnThePrimary",
             {-32000, -32000},
             false,
             kSaved,
             {kLeft, kAbove},
             0,
             {685, 340, 550, 400},
             true},
        // Normal bounds the monitors cover stay exactly, across two monitors too.
        Case{"NormalBoundsStay", {475, 310}, false, kSaved, {kLeft}, 0, kSaved, false},
        Case{"NormalAcrossTwoMonitorsStays",
             {1900, 300},
             false,
             {1700, 100, 400, 400},
             {kLeft, kRight},
             0,
             {1700, 100, 400, 400},
             false},
        Case{"NormalOnAMonitorLeftOfAndAboveTheOrigin",
             {-100, -500},
             false,
             {-190, -890, 300, 800},
             {kLeft, kAbove},
             0,
             {-190, -890, 300, 800},
             false},
        // Hanging off the edge of the desktop: pulled onto the centre's monitor.
        Case{"NormalOffTheBottomIsPulledUp",
             {900, 1000},
             false,
             {700, 900, 400, 400},
             {kLeft, kRight},
             0,
             {700, 680, 400, 400},
             false},
        Case{"NormalOverAGapIsPulledOntoItsMonitor",
             {2000, 1000},
             false,
             {1800, 900, 400, 400},
             {kLeft, kRight},
             0,
             {1920, 624, 400, 400},
             false},
        // Larger than its monitor: cut to the monitor's size.
        Case{"NormalLargerThanItsMonitorIsShrunk",
             {640, 400},
             false,
             {-100, -100, 3000, 2000},
             {kLeft},
             0,
             kLeft,
             false},
        // Nothing known about monitors: the saved values stand.
        Case{"NoMonitorsKeepsTheSavedValues", {1, 1}, false, kSaved, {}, 0, kSaved, false}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(WindowPlacement, HalfLengthsRoundHalvesToEven) {
  const struct {
    int length, half;
  } cases[] = {{0, 0}, {1, 0}, {3, 2}, {5, 2}, {7, 4}, {400, 200}, {401, 200}, {403, 202}};
  for (const auto &c : cases)
    EXPECT_EQ(WindowPlacement::HalfRounded(c.length), c.half) << c.length;
}
