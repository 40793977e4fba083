/*
 * Builds a strip in tool-tip colours: wrapped plain text that takes the spare width, then a row
 * for answer buttons and check boxes added later, then a flat close button. The close button emits
 * dismissed and then finishes the strip, which hides it and schedules its deletion.
 */
#include "chrome/NoticeBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

NoticeBar::NoticeBar(const QString &text, QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("NoticeBar"));
  setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(6, 3, 3, 3);
  m_label = new QLabel(text, this);
  m_label->setObjectName(QStringLiteral("NoticeText"));
  m_label->setWordWrap(true);
  // Addresses and server texts come from pages: never read as markup.
  m_label->setTextFormat(Qt::PlainText);
  m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Stretch 1 gives the text all the width the buttons leave.
  row->addWidget(m_label, 1);
  m_buttons = new QHBoxLayout;
  row->addLayout(m_buttons);
  m_close = new QPushButton(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString(), this);
  m_close->setObjectName(QStringLiteral("NoticeClose"));
  m_close->setFlat(true);
  row->addWidget(m_close);
  connect(m_close, &QPushButton::clicked, this, [this] {
    // Emitted first, while the strip and its text still exist for listeners.
    emit dismissed();
    finish();
  });
}

QString NoticeBar::text() const {
  return m_label->text();
}

QPushButton *NoticeBar::addButton(const QString &text, const QString &objectName) {
  auto *b = new QPushButton(text, this);
  b->setObjectName(objectName);
  // Answers line up left to right in the order they are added, before the close button.
  m_buttons->addWidget(b);
  return b;
}

QCheckBox *NoticeBar::addCheckBox(const QString &text, const QString &objectName) {
  auto *c = new QCheckBox(text, this);
  c->setObjectName(objectName);
  m_buttons->addWidget(c);
  return c;
}

void NoticeBar::finish() {
  hide();
  // deleteLater rather than delete, because finish can run inside the strip's own click handler.
  deleteLater();
}
