#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>

// An item of the Tabs menu: stands for one tab through its sheet, which
// survives reordering of the strip.
class TTabMenuItem : public QAction {
  Q_OBJECT
public:
  using QAction::QAction;

  QPointer<QWidget> TabSheet;
  // The page cannot be shown without the network: drawn grey unless
  // highlighted.
  bool UnavailableOffline = false;
  int ImageIndex = -1; // the icon shown, so an unchanged one is not set again
};
