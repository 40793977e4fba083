/*
 * Registers an accessibility factory that wraps matching widgets in PartsInterface. That interface
 * exposes the parts reported by a Kind's callback as leading children, ahead of the widget's real
 * children. Each part is a PartInterface, registered lazily when first asked for. It holds only
 * its owner, its index and a reference to the Kind stored in the entries deque. Every query calls
 * the parts callback again, so a part reflects the widget's current state. The factory is
 * installed by the first add; entries are tried in the order added, and the first match wins.
 */
#include "chrome/AccessibleParts.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <deque>

namespace {
struct Entry {
  std::function<bool(const QObject *)> matches;
  AccessibleParts::Kind kind;
};
// Interfaces hold on to their kind: a deque never moves what it holds.
std::deque<Entry> &entries() {
  static std::deque<Entry> list;
  return list;
}

class PartsInterface;

// One part: asked afresh each time, so it follows the widget as it changes.
class PartInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  PartInterface(QWidget *owner, const AccessibleParts::Kind &kind, int index)
      : m_owner(owner), m_kind(kind), m_index(index) {}

  // A part is valid only while its owner lives and the parts callback still reports its index; the
  // list can shrink after the interface is made.
  bool isValid() const override { return m_owner && m_index < m_kind.parts(m_owner).size(); }
  // No QObject backs a part; it is reached only through its registered id.
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override {
    return QAccessible::queryAccessibleInterface(m_owner.data());
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return m_kind.partRole; }
  QString text(QAccessible::Text t) const override {
    const AccessibleParts::Part p = part();
    if (t == QAccessible::Name)
      return p.name;
    if (t == QAccessible::Value || t == QAccessible::Description)
      return p.value;
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    const AccessibleParts::Part p = part();
    if (!m_owner || p.rect.isEmpty())
      return {};
    // Part rectangles are in widget coordinates; mapToGlobal moves the top-left corner into screen
    // coordinates, keeping the size.
    return QRect(m_owner->mapToGlobal(p.rect.topLeft()), p.rect.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessibleParts::Part p = part();
    s.invisible = !m_owner || !m_owner->isVisible() || p.rect.isEmpty();
    // A part is selectable only when the kind has a press callback, the same condition that
    // exposes the action interface.
    s.selectable = bool(m_kind.press);
    s.selected = p.selected;
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface && m_kind.press
               ? static_cast<QAccessibleActionInterface *>(this)
               : nullptr;
  }
  QStringList actionNames() const override {
    return m_kind.press ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString &name) override {
    if (name == pressAction() && m_owner && m_kind.press)
      m_kind.press(m_owner, m_index);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  AccessibleParts::Part part() const {
    const QList<AccessibleParts::Part> all =
        m_owner ? m_kind.parts(m_owner) : QList<AccessibleParts::Part>{};
    // An index past the current count yields an empty Part, so its name and value are empty and
    // rect() returns an empty rectangle.
    return m_index < all.size() ? all[m_index] : AccessibleParts::Part{};
  }
  QPointer<QWidget> m_owner;
  const AccessibleParts::Kind &m_kind;
  int m_index;
};

class PartsInterface : public QAccessibleWidget {
public:
  PartsInterface(QWidget *w, const AccessibleParts::Kind &kind)
      : QAccessibleWidget(w, kind.role), m_kind(kind) {}
  // Part interfaces are registered with QAccessible rather than owned as children, so they are
  // deleted here by id.
  ~PartsInterface() override {
    for (QAccessible::Id id : std::as_const(m_parts))
      QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override {
    // Parts come first, then the widget's own children; a hidden kind reports no children at all.
    return m_kind.hidden ? 0 : partCount() + QAccessibleWidget::childCount();
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (m_kind.hidden)
      s.invisible = true;
    return s;
  }
  QAccessibleInterface *child(int index) const override {
    const int parts = partCount();
    if (index < 0 || m_kind.hidden)
      return nullptr;
    if (index >= parts)
      return QAccessibleWidget::child(index - parts);
    // Interfaces are created on demand and cached, each with the index it fills. Asking for index
    // 2 with an empty cache creates parts 0, 1 and 2. The cache only grows, so an index keeps its
    // id even after the count drops.
    while (m_parts.size() <= index)
      m_parts << QAccessible::registerAccessibleInterface(
          new PartInterface(widget(), m_kind, int(m_parts.size())));
    return QAccessible::accessibleInterface(m_parts[index]);
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (int i = 0; i < m_parts.size(); ++i)
      if (QAccessible::accessibleInterface(m_parts[i]) == child)
        return i < partCount() ? i : -1;
    const int own = QAccessibleWidget::indexOfChild(child);
    // Own children are shifted by the part count, mirroring child(). With 3 parts, the widget's
    // first real child is index 3.
    return own < 0 ? -1 : own + partCount();
  }
  QString text(QAccessible::Text t) const override {
    // An accessible name set on the widget itself takes precedence over the kind's name callback.
    if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
      return widget()->accessibleName();
    if (t == QAccessible::Name && m_kind.name)
      return m_kind.name(widget());
    return QAccessibleWidget::text(t);
  }

private:
  // A kind without a parts callback has no parts, only the widget's own children.
  int partCount() const { return m_kind.parts ? int(m_kind.parts(widget()).size()) : 0; }
  const AccessibleParts::Kind &m_kind;
  mutable QList<QAccessible::Id> m_parts;
};

QAccessibleInterface *factory(const QString &, QObject *object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  for (const Entry &e : entries())
    if (e.matches(object))
      return new PartsInterface(static_cast<QWidget *>(object), e.kind);
  return nullptr;
}
} // namespace

void AccessibleParts::add(std::function<bool(const QObject *)> matches, Kind kind) {
  // Installing only with the first entry keeps the factory from being registered more than once.
  if (entries().empty())
    QAccessible::installFactory(factory);
  entries().push_back({std::move(matches), std::move(kind)});
}
