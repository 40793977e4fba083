#pragma once

#include <QDialog>

#include <functional>

class QMenu;
class QPushButton;
class QTreeWidget;
class TabManager;

// The list of open tabs to close some of at once: every tab a checked row,
// sortable by title or address, with a pop-up menu for the check states and
// the clipboard. Ok closes the checked tabs after a question. The column
// widths live in Browser.ini [CloseAll]; the sort column and direction last
// as long as the process.
class TFrmCloseAll : public QDialog {
  Q_OBJECT
public:
  // `availableOffline` tells which addresses can be shown without the
  // network; the others are drawn grey. Unset, every row is available.
  TFrmCloseAll(TabManager &tabs, std::function<bool(const QString &url)> availableOffline = {},
               QWidget *parent = nullptr);

  QTreeWidget *lvAllPage = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;
  QMenu *pmList = nullptr; // the list's pop-up menu

  // A header click: sorts by `column`; the same column again reverses.
  void sortByColumn(int column);
  static int sortColumn();     // -1 until a header is clicked
  static bool sortAscending(); // ascending until reversed
  static void resetSortOrder();

  void selectAll();   // checks every row
  void deselectAll(); // clears every row
  void invertSelection();
  void copyUrl();   // the selected row's address
  void copyTitle(); // the selected row's title

  // Ok: asks, then closes every tab whose row is checked.
  void closeChecked();

  static constexpr int DefaultTitleWidth = 150;
  static constexpr int DefaultUrlWidth = 300;

protected:
  void done(int result) override; // writes the column widths back

private:
  void fill(const std::function<bool(const QString &)> &availableOffline);
  void applySort();
  void setAllChecks(int mode); // 0 clear, 1 check, 2 invert

  TabManager &m_tabs;
};
