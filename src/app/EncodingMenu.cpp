/*
 * Builds View > Encoding: the fixed items from Encodings::FixedItems, followed by a More submenu
 * that is filled from the engine's encodings the first time the View menu opens. Each item carries
 * its charset in its data. Choosing an item either returns the current page to the encoding it was
 * sent in or makes the page read as that charset. Checks are set asynchronously: opening either
 * menu asks the page for its charset, and the answer marks the matching items.
 */
#include "app/EncodingMenu.h"

#include "app/MenuHeight.h"
#include "navigation/Encodings.h"
#include "tabs/TabManager.h"
#include "webview/PageEncoding.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {
// The character set an item stands for.
QString charsetOf(const QAction *a) {
  return a->data().toString();
}
} // namespace

EncodingMenu::EncodingMenu(TabManager &tabs, QWidget *window) : QObject(window), m_tabs(tabs) {
  m_encode = new QMenu(QStringLiteral("Enco&ding"), window);
  m_encode->setObjectName(QStringLiteral("pmiView_Encode"));
  actView_Encode = m_encode->menuAction();
  actView_Encode->setObjectName(QStringLiteral("actView_Encode"));
  // The i-th fixed item goes to the i-th of these four fields, so the order of FixedItems decides
  // which field holds which item.
  QAction **fields[] = {&actView_Encode_Auto, &actView_Encode_English, &actView_Encode_GB2312,
                        &actView_Encode_Big5};
  int i = 0;
  for (const Encodings::FixedItem &item : Encodings::FixedItems()) {
    auto *a = new QAction(QString::fromUtf8(item.caption), window ? window : nullptr);
    a->setObjectName(QString::fromLatin1(item.objectName));
    a->setCheckable(true);
    a->setData(QString::fromLatin1(item.charset));
    connect(a, &QAction::triggered, this, [this, a] { choose(charsetOf(a)); });
    m_encode->addAction(a);
    m_fixed.append(a);
    *fields[i++] = a;
  }
  m_more = new QMenu(QStringLiteral("&More"), window);
  m_more->setObjectName(QStringLiteral("pmiView_Encode_More"));
  actView_Encode_More = m_more->menuAction();
  actView_Encode_More->setObjectName(QStringLiteral("actView_Encode_More"));
  m_encode->addAction(actView_Encode_More);
  m_moreGroup = new QActionGroup(this);
  // ExclusiveOptional lets every More item stay unchecked when the page's charset is one of the
  // fixed items or is none of the listed ones.
  m_moreGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

  // The page answers the question of its encoding a moment later; the open
  // menu takes the check then.
  connect(m_encode, &QMenu::aboutToShow, this, [this] {
    PageEncoding::readCharset(m_tabs.CurrentView(), this,
                              [this](const QString &name) { markFixed(name); });
  });
  connect(m_more, &QMenu::aboutToShow, this, [this] {
    PageEncoding::readCharset(m_tabs.CurrentView(), this,
                              [this](const QString &name) { markMore(name); });
  });
}

void EncodingMenu::addToViewMenu(QMenu *view) {
  view->addMenu(m_encode);
  // More is built on the first opening of the View menu, before Encoding can be opened from it,
  // and never again.
  connect(view, &QMenu::aboutToShow, this, [this] {
    if (!m_moreBuilt)
      buildMore();
  });
}

void EncodingMenu::buildMore() {
  m_moreBuilt = true;
  // The More menu's height is capped at 50 pixels under the primary screen's height; with no
  // screen, no cap is set.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    SetMenuMaxHeight(m_more, screen->geometry().height() - 50);
  // New items belong to the More menu's parent widget.
  QWidget *owner = m_more->parentWidget();
  for (const Encodings::Entry &e : Encodings::MoreMenu(Encodings::EngineEncodings())) {
    // An entry with an empty name stands for a separator.
    if (e.name.isEmpty()) {
      m_more->addSeparator();
      continue;
    }
    // Labels name their encodings; no letter of them is a key.
    auto *a = new QAction(QString(e.label).replace(QLatin1Char('&'), QLatin1String("&&")), owner);
    a->setCheckable(true);
    a->setData(e.name);
    a->setStatusTip(e.name);
    a->setToolTip(e.name);
    m_moreGroup->addAction(a);
    m_more->addAction(a);
    connect(a, &QAction::triggered, this, [this, a] { choose(charsetOf(a)); });
  }
  // With nothing to list, the More item is hidden.
  actView_Encode_More->setVisible(!m_more->isEmpty());
}

void EncodingMenu::choose(const QString &charset) {
  TovWebBrowser *view = m_tabs.CurrentView();
  // The auto-detect item drops any chosen encoding and reads the page as it was sent.
  if (charset == QLatin1String(Encodings::kAutoDetect))
    PageEncoding::readAsSent(view);
  else
    PageEncoding::readAs(view, charset);
}

void EncodingMenu::markFixed(const QString &documentCharset) {
  // An empty answer leaves the checks as they were.
  if (documentCharset.isEmpty())
    return;
  // Each fixed item is checked or unchecked on its own by SameCharset, independently of the
  // others.
  for (QAction *a : std::as_const(m_fixed))
    a->setChecked(Encodings::SameCharset(charsetOf(a), documentCharset));
}

void EncodingMenu::markMore(const QString &documentCharset) {
  if (documentCharset.isEmpty())
    return;
  bool found = false;
  for (QAction *a : m_more->actions()) {
    if (a->isSeparator())
      continue;
    // Only the first item that SameCharset matches is checked and all others are unchecked, so at
    // most one More item shows a check.
    const bool match = !found && Encodings::SameCharset(charsetOf(a), documentCharset);
    a->setChecked(match);
    found = found || match;
  }
}
