#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;
class TabManager;
struct TovOptions;

// The start-up work done once the main window exists, and the receipt of a
// later start's addresses.
class Startup : public QObject {
  Q_OBJECT
public:
  Startup(TabManager &tabs, TovOptions &options, QWidget *window, QObject *parent = nullptr);

  // The start-up message's work, in this order; then the window follows the
  // active page.
  void OpenStartupPages(const QStringList &commandLineArgs);
  void CheckDefaultBrowser();

  // A later start handed over its arguments: one opens an activated new tab,
  // several go through OpenUrlList, none only brings the window forward.
  void HandOverReceived(const QStringList &args);
  // A later start asked for the window: restored when minimised, raised.
  void BringToFront();

  // Relative names of existing files made absolute against `cwd`, so they
  // still mean the same file in a running instance started elsewhere.
  static QStringList AbsoluteFileArguments(QStringList args, const QString &cwd);

  // Asks the default-browser question; tests of the asking rules replace it.
  // Returns Yes/No and the state of the "always check" box. Yes registers us
  // with the desktop (DefaultBrowser::RegisterAsDefaultBrowser).
  struct Answer {
    bool yes = false;
    bool alwaysCheck = true;
  };
  std::function<Answer()> askDefaultBrowser;
  std::function<bool()> isDefaultBrowser;
  std::function<void()> registerAsDefaultBrowser;

private:
  Answer askWithDialog();

  TabManager &m_tabs;
  TovOptions &m_options;
  QWidget *m_window;
};
