/*
 * A column without margins or gaps that holds notices, each new one inserted above the others.
 */
#include "chrome/NoticeArea.h"

#include <QVBoxLayout>

NoticeArea::NoticeArea(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("pnlNotices"));
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
}

void NoticeArea::addNotice(QWidget *notice) {
  // A null notice is ignored.
  if (!notice)
    return;
  m_layout->insertWidget(0, notice);
  notice->show();
}
