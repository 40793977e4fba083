#pragma once

class QFrame;
class QWidget;
class TovWebBrowser;

// The record kept for each tab. It owns the tab sheet; the sheet owns the
// panel and the panel the web view, so deleting the sheet frees them all.
struct TWBList {
  TovWebBrowser *WebView = nullptr;
  QWidget *TabSheet = nullptr;
  QFrame *Panel = nullptr;
  bool CanGoBack = false;
  bool CanGoForward = false;
  int SecureLockIcon = 0;
  bool PrivacyImpacted = false;
  // The sheet's image index in the tab icons; 7 marks a locked tab (there is
  // no other lock field).
  int ImageIndex = 0;
};
