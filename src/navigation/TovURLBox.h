#pragma once

#include "navigation/AddressSuggestions.h"

#include <QComboBox>
#include <QStringList>
#include <QVector>

#include <functional>

class QCompleter;
class QKeyEvent;
class QStringListModel;

// The address box: an editable drop-down list of the typed addresses, most
// recent first, with the icon of the current text at its left and
// suggestions while the user types. Used as the main window's UrlBox and in
// the open-link dialog. Knows nothing of tabs or pages: a committed address
// leaves through urlSelected.
//
// Keys, after OnKeyDown has had its say:
//  list open:   Enter takes the selected entry (moved to the top, stored when
//               RegistryUpdate, urlSelected); with none selected nothing
//               happens. Escape, Alt+Up, Alt+Down close the list. Up and Down
//               move the selection (never past the 25th entry) and the text
//               follows it. Typing closes the list and goes to the text.
//  list closed: Enter commits the text (moved to the top of the list, stored
//               when RegistryUpdate, urlSelected). Down opens the list; Up
//               does nothing.
// A mouse pick in the open list raises urlSelected and stores the list
// whatever RegistryUpdate says, without moving the entry. A double click
// selects the whole text. Delete at the start of a text beginning with "//"
// or "://" removes the first character. The mouse wheel does nothing.
class TovURLBox : public QComboBox {
  Q_OBJECT
public:
  // Loads the typed addresses of System.ini (once; the box keeps its own
  // list afterwards) and starts empty.
  explicit TovURLBox(QWidget *parent = nullptr);
  ~TovURLBox() override;

  // A commit by keyboard stores the list in System.ini.
  bool RegistryUpdate = false;
  // Runs before the box's own key handling, with the list open or closed;
  // returns true when it has consumed the key (the box then does nothing).
  std::function<bool(TovURLBox *box, int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
  // Whether an entry's address can be shown; the list draws it grey when not.
  // Unset, every entry is available.
  std::function<bool(const QString &url)> OnEntryAvailable;

  // The one way others put an address into the box: the text and the
  // remembered address together.
  void SetUrl(const QString &url);
  QString text() const { return currentText(); }
  QString rememberedUrl() const { return m_remembered; }

  QStringList entries() const { return m_entries; }
  void setEntries(const QStringList &entries); // keeps the text as it is
  void LoadTypedUrls();                        // from typedUrlsPath()
  bool StoreTypedUrls() const;                 // the first 25 entries
  // Empties the list and removes the stored addresses from System.ini.
  void ClearTypedUrls();
  QString typedUrlsPath() const;
  void setTypedUrlsPath(const QString &path) { m_typedUrlsPath = path; }

  // Suggestions come from the typed addresses first, then from each added
  // source in turn (the history). The source must outlive the box.
  void addSuggestionSource(const AddressSuggestionSource *source);
  QStringList suggestions() const; // what the suggestion list offers now
  bool isSuggesting() const;       // the suggestion list is shown
  static constexpr int kSuggestionLimit = 20;

  bool isListOpen() const;
  // The user is at the box: it has the focus or one of its lists is shown.
  bool isEditing() const;

  void showPopup() override;

signals:
  // An address was committed (OnUrlSelected).
  void urlSelected(const QString &url);

protected:
  void wheelEvent(QWheelEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  friend class UrlEdit;
  bool editKeyPressed(QKeyEvent *event); // true when consumed
  bool listKeyPressed(QKeyEvent *event);
  bool deleteAtSlashes();
  void commitText();
  void commitEntry(int row);
  void pickedByMouse();
  void selectRow(int row);
  void typed();
  void updateIcon();
  void hideSuggestions();
  QVector<const AddressSuggestionSource *> sources() const;

  QString m_remembered;
  QStringList m_entries;
  SuggestionIndex m_typedIndex;
  QVector<const AddressSuggestionSource *> m_sources;
  QString m_typedUrlsPath;
  QCompleter *m_completer = nullptr;
  QStringListModel *m_suggestions = nullptr;
  QAction *m_icon = nullptr;
  QString m_typedText;         // the text as typed, while the suggestions show others
  bool m_mouseRelease = false; // an activation now comes from a click in the list
};
