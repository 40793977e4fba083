/*
 * Applies a language file in two parts. LoadMessages copies every key of the Consts section into
 * the global message table, and TranslateForm sets a form's title, captions and hints from the
 * section named after the form. Components are the named widgets and actions found by collect, and
 * the typed caption and hint accessors decide which kinds a key can reach. Translate loads the
 * messages first, since the per-form extras read them.
 */
#include "i18n/TovTrans.h"

#include "i18n/Messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace {
const QString kConsts = QStringLiteral("Consts");

// The form's components in the order they were made: depth first through
// the object tree, which keeps each parent's children in creation order.
void collect(QObject *parent, QList<QObject *> &out) {
  for (QObject *child : parent->children()) {
    // Unnamed objects are not added, but the recursion below still visits their children.
    if ((child->isWidgetType() || qobject_cast<QAction *>(child)) && !child->objectName().isEmpty())
      out << child;
    collect(child, out);
  }
}

} // namespace

TovTrans::TovTrans(const QString &languageFile) : m_file(languageFile) {}

void TovTrans::LoadMessages() {
  for (const QByteArray &key : Messages::keys()) {
    const QString name = QString::fromLatin1(key);
    Messages::setText(key.constData(),
                      m_file.readString(kConsts, name, Messages::text(key.constData())));
  }
}

// Kinds not listed give an empty text, which then serves as the default for their key.
QString TovTrans::caption(const QObject *c) {
  if (auto *a = qobject_cast<const QAction *>(c))
    return a->text();
  if (auto *m = qobject_cast<const QMenu *>(c))
    return m->title();
  if (auto *b = qobject_cast<const QAbstractButton *>(c))
    return b->text();
  if (auto *l = qobject_cast<const QLabel *>(c))
    return l->text();
  if (auto *g = qobject_cast<const QGroupBox *>(c))
    return g->title();
  return QString();
}

void TovTrans::setCaption(QObject *c, const QString &text) {
  if (auto *a = qobject_cast<QAction *>(c))
    a->setText(text);
  else if (auto *m = qobject_cast<QMenu *>(c))
    m->setTitle(text);
  else if (auto *b = qobject_cast<QAbstractButton *>(c))
    b->setText(text);
  else if (auto *l = qobject_cast<QLabel *>(c))
    l->setText(text);
  else if (auto *g = qobject_cast<QGroupBox *>(c))
    g->setTitle(text);
}

// An action's status tip wins over its tool tip; a menu's hint is kept on its menuAction.
QString TovTrans::hint(const QObject *c) {
  if (auto *a = qobject_cast<const QAction *>(c))
    return a->statusTip().isEmpty() ? a->toolTip() : a->statusTip();
  if (auto *m = qobject_cast<const QMenu *>(c))
    return m->menuAction()->statusTip();
  return QString();
}

void TovTrans::setHint(QObject *c, const QString &text) {
  QAction *a = qobject_cast<QAction *>(c);
  if (auto *m = qobject_cast<QMenu *>(c))
    a = m->menuAction();
  if (!a)
    return;
  // Both tips get the text, so hint() reads it back whichever one it prefers.
  a->setToolTip(text);
  a->setStatusTip(text);
}

void TovTrans::TranslateForm(QWidget *form) {
  if (!form)
    return;
  const QString section = form->objectName();
  // The title key is the section name itself: section FrmOptions, key FrmOptions.
  form->setWindowTitle(m_file.readString(section, section, form->windowTitle()));
  const QStringList keys = m_file.keys(section);
  // A section with no keys, or an absent one, stops after the title.
  if (keys.isEmpty())
    return;
  QList<QObject *> components;
  collect(form, components);
  for (QObject *c : components) {
    const QString name = c->objectName();
    if (keys.contains(name))
      setCaption(c, m_file.exactValue(section, name, caption(c)));
    const QString hintKey = name + QStringLiteral(".Hint");
    if (keys.contains(hintKey))
      setHint(c, m_file.exactValue(section, hintKey, hint(c)));
  }
}

void TovTrans::Translate(QWidget *form) {
  if (!form)
    return;
  LoadMessages();
  TranslateForm(form);
  translateExtras(form, form->objectName());
}
