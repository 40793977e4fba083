#pragma once

#include <QString>
#include <QStringList>

class TabHost;
struct TovOptions;

// Where new tabs go, which tab becomes active and how addresses are opened:
// the rules of the tab set over a TabHost, so they run the same against the
// real tab strip and against a test's plain records.
class TabSet {
public:
  TabSet(TabHost &host, const TovOptions &options) : m_host(host), m_options(options) {}

  // A new tab; position 0 means automatic. Returns its index.
  int NewPage(int position);
  // Loads an address into a tab; a locked tab keeps its page and the address
  // goes to a new tab. Returns the index used, or -1 when nothing was done.
  int NavigatePage(int index, const QString &url);
  // Opens one address, in the blank current tab when reuseBlank allows.
  // Always asks for a page-changed refresh. Returns the index used.
  int OpenUrl(const QString &url, bool activate, bool reuseBlank);
  // Opens a list of addresses as tabs after the active one, in list order; a
  // leading "*" opens the tab locked. Other input waits meanwhile; setting
  // stopOpening ends the list early. With `lazy` the tabs keep their
  // addresses and load when first shown (the active one at once).
  void OpenUrlList(const QStringList &urls, bool lazy = false);

  bool StopOpening = false;
  bool isOpeningList() const { return m_openingList; }

private:
  void loadInto(int index, const QString &url, bool lazy = false); // caption, then the engine

  TabHost &m_host;
  const TovOptions &m_options;
  bool m_openingList = false;
};
