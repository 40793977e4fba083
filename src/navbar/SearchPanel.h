#pragma once

#include <QTreeView>
#include <QWidget>

#include <functional>
#include <memory>

class HistorySearch;
class HistoryStore;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class SearchResultModel;
class TabManager;
struct TovOptions;

// The search panel of the favorites page or of the history page: terms in
// an edit, "Also search In URL", and the results sorted by caption, opened by
// a click and worked on through the list's context menu.
class SearchPanel : public QWidget {
  Q_OBJECT
public:
  enum Kind { Favorites, History };

  struct Context {
    TabManager *tabs = nullptr;
    TovOptions *options = nullptr;
    HistoryStore *history = nullptr;               // History: searched and deleted from
    std::function<QString()> favoritesFolder;      // Favorites: the folder walked
    std::function<void(const QString &)> status;   // the status bar's first panel
    std::function<bool()> shiftDown;               // default: the keyboard's state
    std::function<bool(int count)> confirmOpenAll; // default: a Yes/No question
    // A found address that is no page (mail, a local program): default ShellOpen.
    std::function<void(const QString &target)> shellOpen;
  };

  SearchPanel(Kind kind, Context context, QWidget *parent = nullptr);
  ~SearchPanel() override;

  QLineEdit *edit() const { return m_edit; }
  QCheckBox *inUrl() const { return m_inUrl; }
  QTreeView *list() const { return m_list; }
  QMenu *menu() const { return m_menu; }
  SearchResultModel &results() const { return *m_model; }
  // History searches stream their rows: whether more are still to come.
  bool searching() const;

  // Enter in the edit: a new search for its text (nothing when it is empty).
  void Search();
  // Opens the result in `row` as a click does.
  void OpenRow(int row);

  // The context menu's items, named after the menu.
  QAction *OpenAll = nullptr; // history only
  QAction *CopyUrlToClipboard = nullptr;
  QAction *CopyTitleToClipboard = nullptr;
  QAction *RemoveUrlNotInCache = nullptr;
  QAction *RemoveUrlInCache = nullptr;
  QAction *ClearSearchResult = nullptr;
  QAction *DeleteFromHistory = nullptr;    // history only
  QAction *DeleteAllFromHistory = nullptr; // history only

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void buildMenu(const QString &prefix);
  void updateMenu();
  void searchFavorites(const QStringList &terms, bool inUrl);
  void searchHistory(const QStringList &terms, bool inUrl);
  void streamHistory();
  void finishSearch();
  void stopStream();
  int selectedRow() const;
  void removeByOffline(bool available);
  void openAll();
  void deleteSelected();
  void deleteAll();

  Kind m_kind;
  Context m_ctx;
  QLabel *m_label = nullptr;
  QLineEdit *m_edit = nullptr;
  QCheckBox *m_inUrl = nullptr;
  QTreeView *m_list = nullptr;
  QMenu *m_menu = nullptr;
  SearchResultModel *m_model = nullptr;
  std::unique_ptr<HistorySearch> m_history;
  QTimer *m_stream = nullptr;
  int m_found = 0;
  Qt::KeyboardModifiers m_clickModifiers;
};
