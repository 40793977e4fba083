/*
 * Implements the address box as an editable QComboBox with two lists: the combo's own drop-down of
 * typed addresses, kept equal to m_entries by setEntries, and a QCompleter popup of suggestions
 * rebuilt on each edit from the typed-address index and the added sources. Keys reach the box
 * through UrlEdit for the edit field and through an event filter on the drop-down view, and are
 * dispatched to editKeyPressed or listKeyPressed, which give OnKeyDown its turn. Commits go
 * through commitText, commitEntry or pickedByMouse, which update m_remembered, store the list and
 * emit urlSelected. Item rebuilds run under TextKeeper and a QSignalBlocker so the visible text
 * stays and no combo signals fire.
 */
#include "navigation/TovURLBox.h"

#include "navigation/TypedUrls.h"
#include "navigation/UrlBoxItemDelegate.h"
#include "navigation/UrlIcon.h"
#include "settings/AppPaths.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace {
bool isEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys that edit the text: with the list open they close it and go to the
// text, as typing does.
bool isEditingKey(const QKeyEvent *e) {
  // These count with any modifiers: Ctrl+Left is checked before the modifier test below and also
  // counts.
  switch (e->key()) {
  case Qt::Key_Backspace:
  case Qt::Key_Delete:
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Home:
  case Qt::Key_End:
    return true;
  default:
    break;
  }
  // Ctrl, Alt or Meta with a printable key, such as Ctrl+C, is a shortcut, not typing; Shift alone
  // passes, so capital letters count.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return false;
  const QString t = e->text();
  // Keys like Up or F5 have empty text; isPrint rejects control characters such as Tab's or
  // Escape's.
  return !t.isEmpty() && t.at(0).isPrint();
}

// Rebuilding the list makes the combo box put an entry into the text; the
// text the user sees must not change with it.
class TextKeeper {
public:
  // Captures text, cursor and selection when made and puts them back when destroyed, so its scope
  // bounds the change it guards.
  explicit TextKeeper(QLineEdit *edit)
      : m_edit(edit), m_text(edit->text()), m_cursor(edit->cursorPosition()),
        m_selStart(edit->selectionStart()), m_selLength(edit->selectionLength()) {}
  ~TextKeeper() {
    if (m_edit->text() != m_text)
      m_edit->setText(m_text);
    // selectionStart is -1 without a selection; then the cursor position is restored instead.
    if (m_selStart >= 0)
      m_edit->setSelection(m_selStart, m_selLength);
    else
      m_edit->setCursorPosition(m_cursor);
  }

private:
  QLineEdit *m_edit;
  QString m_text;
  int m_cursor, m_selStart, m_selLength;
};
} // namespace

// The box's edit field: its keys and double clicks reach the box first,
// also those the suggestion list hands on.
class UrlEdit : public QLineEdit {
public:
  explicit UrlEdit(TovURLBox *box) : QLineEdit(box), m_box(box) {}

protected:
  void keyPressEvent(QKeyEvent *e) override {
    // Keys the box consumes never reach QLineEdit; Up with the list closed is consumed and does
    // nothing.
    if (m_box->editKeyPressed(e)) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent *e) override {
    // A left double click selects the whole text rather than one word.
    if (e->button() == Qt::LeftButton) {
      selectAll();
      e->accept();
      return;
    }
    QLineEdit::mouseDoubleClickEvent(e);
  }

private:
  TovURLBox *m_box;
};

TovURLBox::TovURLBox(QWidget *parent) : QComboBox(parent) {
  // Set first so every later lineEdit() call reaches the UrlEdit.
  setLineEdit(new UrlEdit(this));
  // The combo box's own completer would append list entries inline; the
  // suggestions below replace it.
  const QPointer<QCompleter> builtin = lineEdit()->completer();
  // The QPointer is null if the completer is already gone after this call, and deleting null does
  // nothing.
  setCompleter(nullptr);
  delete builtin.data();
  // Enter never adds the text as an item; the items change only through setEntries.
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(15);
  setMinimumSize(145, 22);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Each entry is checked through OnEntryAvailable; without the callback every entry counts as
  // available.
  setItemDelegate(new UrlBoxItemDelegate(
      [this](const QString &url) { return !OnEntryAvailable || OnEntryAvailable(url); }, this));
  // Key presses arrive at the view, mouse button releases at its viewport, so both are filtered.
  view()->installEventFilter(this);
  view()->viewport()->installEventFilter(this);

  m_icon = lineEdit()->addAction(UrlIcon::For(QString()), QLineEdit::LeadingPosition);
  connect(lineEdit(), &QLineEdit::textChanged, this, &TovURLBox::updateIcon);
  connect(lineEdit(), &QLineEdit::textEdited, this, &TovURLBox::typed);
  // activated fires for mouse picks and for the combo's own activation alike; std::exchange clears
  // the flag so one click counts once.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
    if (std::exchange(m_mouseRelease, false))
      pickedByMouse();
    else
      lineEdit()->selectAll();
  });

  m_suggestions = new QStringListModel(this);
  m_completer = new QCompleter(m_suggestions, this);
  // Unfiltered mode shows the model as given, so the order from AddressSuggestions::Collect stays
  // and nothing is filtered again by prefix.
  m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  m_completer->setMaxVisibleItems(12);
  // Attached to the edit without setCompleter, so it never completes on its own; typed() opens it
  // by calling complete().
  m_completer->setWidget(lineEdit());
  // The text shows the suggestion the user moves to, as in the list.
  connect(m_completer, qOverload<const QString &>(&QCompleter::highlighted), this,
          [this](const QString &s) { lineEdit()->setText(s); });
  // A picked suggestion commits like Enter with the list closed.
  connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
          [this](const QString &s) {
            hideSuggestions();
            lineEdit()->setText(s);
            commitText();
          });

  LoadTypedUrls();
  SetUrl(QString());
}

TovURLBox::~TovURLBox() = default;

void TovURLBox::SetUrl(const QString &url) {
  // The text and remembered address change together; setEditText raises textChanged (the icon) but
  // not textEdited, so no suggestions start.
  m_remembered = url;
  hideSuggestions();
  setEditText(url);
}

void TovURLBox::setEntries(const QStringList &entries) {
  // The blocker, made after the keeper, ends first; the keeper's restore then raises textChanged
  // normally and the icon follows the kept text.
  m_entries = entries;
  m_typedIndex.setAddresses(entries);
  TextKeeper keep(lineEdit());
  const QSignalBlocker block(this);
  clear();
  addItems(entries);
}

void TovURLBox::LoadTypedUrls() {
  setEntries(TypedUrls::LoadFile(typedUrlsPath()));
}

bool TovURLBox::StoreTypedUrls() const {
  return TypedUrls::StoreFile(m_entries, typedUrlsPath());
}

void TovURLBox::ClearTypedUrls() {
  setEntries({});
  TypedUrls::ClearFile(typedUrlsPath());
}

QString TovURLBox::typedUrlsPath() const {
  // An empty path means System.ini at SystemIniPath().
  return m_typedUrlsPath.isEmpty() ? SystemIniPath() : m_typedUrlsPath;
}

void TovURLBox::addSuggestionSource(const AddressSuggestionSource *source) {
  // Null and already-added sources are ignored.
  if (source && !m_sources.contains(source))
    m_sources.append(source);
}

QVector<const AddressSuggestionSource *> TovURLBox::sources() const {
  // The typed-address index always comes first, then the added sources in the order added.
  QVector<const AddressSuggestionSource *> all{&m_typedIndex};
  all += m_sources;
  return all;
}

QStringList TovURLBox::suggestions() const {
  return m_suggestions->stringList();
}

bool TovURLBox::isSuggesting() const {
  return m_completer->popup() && m_completer->popup()->isVisible();
}

bool TovURLBox::isListOpen() const {
  return view()->isVisible();
}

bool TovURLBox::isEditing() const {
  return hasFocus() || lineEdit()->hasFocus() || isListOpen() || isSuggesting();
}

void TovURLBox::showPopup() {
  hideSuggestions();
  // The entry equal to the text is the selected one; with none, nothing is
  // selected, so Enter does not swap the text for an entry it never showed.
  const int row = static_cast<int>(m_entries.indexOf(currentText()));
  {
    TextKeeper keep(lineEdit());
    const QSignalBlocker block(this);
    setCurrentIndex(row);
  }
  QComboBox::showPopup();
  // QComboBox::showPopup selects an item of its own; clearing it leaves row -1, which
  // listKeyPressed's Enter ignores.
  if (row < 0) {
    view()->selectionModel()->clear();
    view()->setCurrentIndex(QModelIndex());
  }
}

void TovURLBox::wheelEvent(QWheelEvent *event) {
  // Accepted without calling the base class: the entry never changes and the wheel is not passed
  // on to the parent.
  event->accept();
}

bool TovURLBox::eventFilter(QObject *watched, QEvent *event) {
  // The return value decides whether the view itself still sees the key.
  if (watched == view() && event->type() == QEvent::KeyPress)
    return listKeyPressed(static_cast<QKeyEvent *>(event));
  if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    // The list activates the entry under the pointer while it handles this
    // release; whatever activates one later is not the mouse.
    m_mouseRelease = true;
    // The zero-delay timer clears the flag once the current event processing is over, so a later
    // keyboard activation is not taken for a click.
    QTimer::singleShot(0, this, [this] { m_mouseRelease = false; });
  }
  return QComboBox::eventFilter(watched, event);
}

bool TovURLBox::editKeyPressed(QKeyEvent *event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Checked before OnKeyDown, so the hook never sees a Delete this handles.
  if (key == Qt::Key_Delete && deleteAtSlashes())
    return true;
  if (isSuggesting() && key == Qt::Key_Escape) {
    hideSuggestions();
    // Undoes the text a highlighted suggestion put into the edit, back to what was typed.
    lineEdit()->setText(m_typedText);
    return true;
  }
  if (OnKeyDown && OnKeyDown(this, key, mods))
    return true;
  if (isEnter(key)) {
    hideSuggestions();
    commitText();
    return true;
  }
  if (key == Qt::Key_Down) {
    hideSuggestions();
    lineEdit()->deselect();
    showPopup();
    return true;
  }
  // Other keys go on to QLineEdit.
  return key == Qt::Key_Up;
}

bool TovURLBox::listKeyPressed(QKeyEvent *event) {
  // Checked before OnKeyDown: the copy sent to the edit passes through editKeyPressed, where
  // OnKeyDown gets its single turn.
  if (isEditingKey(event)) {
    hidePopup();
    lineEdit()->setFocus();
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                   event->isAutoRepeat(), event->count());
    // sendEvent delivers synchronously, before the original event returns to the view.
    QApplication::sendEvent(lineEdit(), &copy);
    return true;
  }
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (OnKeyDown && OnKeyDown(this, key, mods))
    return true;
  const bool alt = mods & Qt::AltModifier;
  const QModelIndex current = view()->currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  if (isEnter(key)) {
    // With no row selected Enter is still consumed and does nothing.
    if (row >= 0)
      commitEntry(row);
    return true;
  }
  if (key == Qt::Key_Escape || (alt && (key == Qt::Key_Up || key == Qt::Key_Down))) {
    hidePopup();
    lineEdit()->selectAll();
    return true;
  }
  if (key == Qt::Key_Down) {
    // Down stops at row kStored - 1, the last stored entry, or at the last item when there are
    // fewer; from row -1 it selects row 0.
    if (row < TypedUrls::kStored - 1 && row + 1 < count())
      selectRow(row + 1);
    return true;
  }
  if (key == Qt::Key_Up) {
    // Up from row 0 or from no selection does nothing.
    if (row > 0 && row < count())
      selectRow(row - 1);
    return true;
  }
  // Unhandled keys, such as Page Down, go on to the view.
  return false;
}

bool TovURLBox::deleteAtSlashes() {
  QLineEdit *edit = lineEdit();
  const QString t = edit->text();
  // Only with the cursor at 0, no selection and text starting with "//" or "://"; for example
  // "://a" becomes "//a", cursor still at 0.
  if (edit->cursorPosition() != 0 || edit->hasSelectedText() ||
      !(t.startsWith(QLatin1String("//")) || t.startsWith(QLatin1String("://"))))
    return false;
  edit->setText(t.mid(1));
  edit->setCursorPosition(0);
  return true;
}

void TovURLBox::selectRow(int row) {
  // Moves the view's highlight and the text together; the combo's current index stays as it was.
  view()->setCurrentIndex(model()->index(row, modelColumn()));
  lineEdit()->setText(m_entries.value(row));
  lineEdit()->deselect();
}

void TovURLBox::commitText() {
  const QString url = currentText();
  m_remembered = url;
  QStringList list = m_entries;
  // The list is reordered on a copy; setEntries then replaces the items and keeps the text.
  TypedUrls::MoveToTop(list, url);
  setEntries(list);
  if (RegistryUpdate)
    StoreTypedUrls();
  // Emitted last, so a receiver already sees the new list order and the remembered address.
  emit urlSelected(url);
}

void TovURLBox::commitEntry(int row) {
  const QString url = m_entries.value(row);
  // The list closes before its items are rebuilt.
  hidePopup();
  QStringList list = m_entries;
  TypedUrls::MoveToTop(list, url);
  setEntries(list);
  m_remembered = url;
  lineEdit()->setText(url);
  {
    TextKeeper keep(lineEdit());
    const QSignalBlocker block(this);
    // Index 0 is the top of the reordered list, where the taken entry now is.
    setCurrentIndex(0);
  }
  lineEdit()->selectAll();
  if (RegistryUpdate)
    StoreTypedUrls();
  emit urlSelected(url);
}

void TovURLBox::pickedByMouse() {
  // The combo box has put the entry into the text. It stays where it is in
  // the list.
  m_remembered = currentText();
  lineEdit()->selectAll();
  // Stored whatever RegistryUpdate says, with the entry left where it was.
  StoreTypedUrls();
  emit urlSelected(currentText());
}

void TovURLBox::typed() {
  // One list at a time: typing closes the drop-down list for the suggestions.
  if (isListOpen())
    hidePopup();
  // Kept for Escape, which restores it over a highlighted suggestion.
  m_typedText = lineEdit()->text();
  const QStringList found = AddressSuggestions::Collect(m_typedText, sources(), kSuggestionLimit);
  m_suggestions->setStringList(found);
  // The model is updated even when nothing is shown, so suggestions() still reports what was
  // found.
  if (found.isEmpty() || !lineEdit()->hasFocus()) {
    hideSuggestions();
    return;
  }
  // As wide as the box, just below it.
  const QPoint origin = lineEdit()->mapFrom(this, QPoint(0, 0));
  m_completer->complete(QRect(origin, size()));
}

void TovURLBox::hideSuggestions() {
  // The completer check covers calls made before the constructor creates it.
  if (QAbstractItemView *popup = m_completer ? m_completer->popup() : nullptr)
    popup->hide();
}

void TovURLBox::updateIcon() {
  // Runs on every textChanged, including restores by TextKeeper.
  m_icon->setIcon(UrlIcon::For(currentText()));
}
