#pragma once
// Walks one form's components and lists the texts a user can see on them:
// the caption, actions and menus (with hints set apart from the caption),
// buttons, check boxes, radio buttons, labels and group boxes. Other windows
// found inside the form are forms of their own and are left out.
#include "LanguageFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <functional>

struct FormText {
  QString object; // the component's name ("" when it has none); hints end in ".Hint"
  const char *kind;
  QString text;
};

// The hint an action shows when none was set: its text without accelerator
// marks and ellipsis.
inline QString DefaultActionHint(QString text) {
  text.remove(QStringLiteral("..."));
  text.remove(QLatin1Char('&'));
  return text.trimmed();
}

class FormWalker {
public:
  FormWalker(QWidget *form, const QString &section) : m_form(form) {
    if (!form->windowTitle().isEmpty())
      add(section, "caption", form->windowTitle());
    visit(form);
  }
  QList<FormText> texts;

private:
  static bool hasLetter(const QString &s) {
    for (QChar c : s)
      if (c.isLetter())
        return true;
    return false;
  }
  void add(const QString &object, const char *kind, const QString &text) {
    if (hasLetter(text))
      texts.append({object, kind, text});
  }
  void action(QAction *a) {
    if (!a || m_seen.contains(a))
      return;
    m_seen.insert(a);
    if (a->isSeparator())
      return;
    if (QMenu *m = a->menu<QMenu *>()) {
      visit(m);
      if (a->objectName().isEmpty())
        return; // the menu carries the text
    }
    // A tool bar's show/hide item carries the tool bar's caption.
    auto *bar = qobject_cast<QToolBar *>(a->parent());
    if (a->objectName().isEmpty() && bar && bar->toggleViewAction() == a) {
      add(bar->objectName(), "tool bar", a->text());
      return;
    }
    add(a->objectName(), "action", a->text());
    if (a->toolTip() != DefaultActionHint(a->text()))
      add(a->objectName().isEmpty() ? QString() : a->objectName() + QStringLiteral(".Hint"), "hint",
          a->toolTip());
  }
  void visit(QObject *o) {
    if (m_seen.contains(o))
      return;
    m_seen.insert(o);
    auto *w = qobject_cast<QWidget *>(o);
    if (w && w != m_form && w->isWindow() && !qobject_cast<QMenu *>(w))
      return;
    if (auto *a = qobject_cast<QAction *>(o)) {
      m_seen.remove(a);
      action(a);
      return;
    }
    if (auto *m = qobject_cast<QMenu *>(o)) {
      add(m->objectName(), "menu", m->title());
    } else if (auto *b = qobject_cast<QAbstractButton *>(o)) {
      auto *tool = qobject_cast<QToolButton *>(b);
      if (!tool || !tool->defaultAction())
        add(b->objectName(), "button", b->text());
    } else if (auto *l = qobject_cast<QLabel *>(o)) {
      add(l->objectName(), "label", l->text());
    } else if (auto *g = qobject_cast<QGroupBox *>(o)) {
      add(g->objectName(), "group box", g->title());
    }
    if (w)
      for (QAction *a : w->actions())
        action(a);
    for (QObject *c : o->children())
      visit(c);
  }
  QWidget *m_form;
  QSet<QObject *> m_seen;
};

inline QList<FormText> WalkForm(QWidget *form, const QString &section) {
  return FormWalker(form, section).texts;
}

// Writes the English language file from the live forms: the "Info" keys,
// every message of the built-in table, then one section per form with its
// caption and each named text once, in the form's order.
struct FormDump {
  QString section;
  QWidget *widget;
  // Keys for texts the form sets in code (columns, tree nodes, hints of
  // buttons), with their English texts.
  QList<QPair<QString, QString>> extras;
};

// `skipped`: "Form/object" of texts that are data or come from messages.
inline bool WriteEnglishFile(const QString &path, const QList<FormDump> &forms,
                             const QSet<QString> &skipped) {
  QString out = QStringLiteral("[Info]\nLanguage=English\nSearchHtmlFile=english.htm\n"
                               "PrimaryLanguageID=9\nSublanguageID=1\n\n[Consts]\n");
  for (const auto &[key, text] : BuiltinMessages())
    out += key + QLatin1Char('=') + text + QLatin1Char('\n');
  for (const FormDump &f : forms) {
    out += QStringLiteral("\n[") + f.section + QStringLiteral("]\n");
    QSet<QString> written;
    for (const FormText &t : WalkForm(f.widget, f.section)) {
      if (t.object.isEmpty() || skipped.contains(f.section + QLatin1Char('/') + t.object))
        continue;
      if (written.contains(t.object))
        continue;
      written.insert(t.object);
      out += t.object + QLatin1Char('=') + t.text + QLatin1Char('\n');
    }
    for (const auto &[key, text] : f.extras) {
      if (written.contains(key))
        continue;
      written.insert(key);
      out += key + QLatin1Char('=') + text + QLatin1Char('\n');
    }
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  file.write(out.toUtf8());
  return file.commit();
}
