#pragma once

#include <QtGlobal>

// The numbers the recorded input is kept in. They are the long-standing
// window-message and virtual-key numbers, so the rules comparing them read
// them the same on every platform.
namespace InputCode {
enum : quint32 {
  WM_MOUSEMOVE = 0x200,
  WM_LBUTTONDOWN = 0x201,
  WM_LBUTTONUP = 0x202,
  WM_LBUTTONDBLCLK = 0x203,
  WM_RBUTTONDOWN = 0x204,
  WM_RBUTTONUP = 0x205,
  WM_RBUTTONDBLCLK = 0x206,
  WM_MBUTTONDOWN = 0x207,
  WM_MBUTTONUP = 0x208,
  WM_MBUTTONDBLCLK = 0x209,
  WM_MOUSEWHEEL = 0x20A,

  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_PRIOR = 0x21, // Page Up
  VK_NEXT = 0x22,  // Page Down
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
};
} // namespace InputCode

// What the user has just done inside a view, as the popup filter asks it.
enum class UserAct {
  LeftClick,   // the left button was released last
  RightClick,  // the right button was released last, or went down just before
  MiddleClick, // the middle button was released last
  EnterKey,    // Enter was one of the last two navigation keys
};

// The user's recent input inside one view: the last two mouse-button events
// and the last two navigation keys, cleared when the pointer moves. The input
// router keeps it (InputRouter::Recorded); the numbers stay in here.
struct RecordedInput {
  quint32 prevMouse = 0;
  quint32 lastMouse = 0;
  quint32 prevKey = 0;
  quint32 lastKey = 0;

  bool did(UserAct act) const {
    using namespace InputCode;
    switch (act) {
    case UserAct::LeftClick:
      return lastMouse == WM_LBUTTONUP;
    case UserAct::RightClick:
      return prevMouse == WM_RBUTTONDOWN || lastMouse == WM_RBUTTONUP;
    case UserAct::MiddleClick:
      return lastMouse == WM_MBUTTONUP;
    case UserAct::EnterKey:
      return prevKey == VK_RETURN || lastKey == VK_RETURN;
    }
    return false;
  }
  bool operator==(const RecordedInput &) const = default;
};
