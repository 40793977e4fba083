#pragma once

#include <QWidget>

class QVBoxLayout;

// The window's own notices, above the page control rather than inside one
// tab: what they say concerns the browser, so they stay whichever tab is
// shown or closed. The latest is on top; a notice leaves by finishing.
class NoticeArea : public QWidget {
  Q_OBJECT
public:
  explicit NoticeArea(QWidget *parent = nullptr);
  void addNotice(QWidget *notice);

private:
  QVBoxLayout *m_layout;
};
