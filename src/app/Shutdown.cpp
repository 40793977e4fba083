/*
 * Decides whether the window may close and then tears the session down. CloseQuery asks the
 * questions, and Run saves state and closes the tabs only once, even when called again.
 */
#include "app/Shutdown.h"

#include "app/AskBox.h"
#include "app/MainWindowLayout.h"
#include "folders/GroupFile.h"
#include "i18n/Messages.h"
#include "platform/SingleInstance.h"
#include "settings/TovOptions.h"
#include "tabs/TabManager.h"

#include <QMessageBox>
#include <QWidget>

Shutdown::Shutdown(TabManager &tabs, TovOptions &options, MainWindowLayout &layout,
                   SingleInstance *instance, QWidget *window, Hooks hooks, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_options(options), m_layout(layout), m_instance(instance),
      m_window(window), m_hooks(std::move(hooks)) {}

bool Shutdown::CloseQuery() {
  bool mayClose = true;
  // The question is skipped when no pages are open.
  if (m_options.ConfirmCloseApp && !m_tabs.PageList().isEmpty()) {
    bool dontAsk = false;
    mayClose = AskBox(QStringLiteral("Kovra Browser"), Messages::text("COV_ApplicationCloseMsg"),
                      Messages::text("COV_DontAsk"), AskFontStyle::Plain, dontAsk, true,
                      Messages::text("COV_BtnNo"), Messages::text("COV_BtnYes"), m_window);
    // Ticking the box turns off the question whichever button was pressed.
    if (dontAsk)
      m_options.ConfirmCloseApp = false;
  }
  if (mayClose && m_hooks.runningDownloads) {
    const int running = m_hooks.runningDownloads();
    // The default button is No, so confirming the close takes an explicit choice.
    if (running > 0)
      mayClose = QMessageBox::question(m_window, QStringLiteral("Kovra Browser"),
                                       Messages::text("COV_DownloadsRunningMsg").arg(running),
                                       QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::No) == QMessageBox::Yes;
  }
  // The opening list is stopped only when the close goes ahead.
  if (mayClose && m_tabs.isOpeningList())
    m_tabs.StopOpeningList();
  return mayClose;
}

void Shutdown::Run() {
  // Guards against a second run from another close path.
  if (m_ran)
    return;
  m_ran = true;
  // A close that skipped the question (a termination signal) stops the list
  // here; the list checks between its tabs and the pages below go away.
  if (m_tabs.isOpeningList())
    m_tabs.StopOpeningList();
  if (m_window)
    m_window->hide();
  if (m_instance)
    m_instance->close();
  m_layout.Save(m_options);
  // The addresses must be read before CloseAllQuietly removes the tabs they come from.
  if (m_options.StartUpMode == 4)
    GroupFile::SaveLastVisited(m_tabs.urls());
  if (m_hooks.clearOnExit)
    m_hooks.clearOnExit(m_options.Close_ClearHistory_Mode);
  m_tabs.CloseAllQuietly();
}
