/*
 * Wires three entry points to one modal options dialog opened on a given page: the Advanced
 * Options action, the popup filter's organise handler and the address bar's Customize web proxy
 * action. When the dialog calls its applied callback, the controller reloads the popup filter
 * list, recolours the tab strip and emits optionsChanged.
 */
#include "options/OptionsController.h"

#include "filter/PopupFilter.h"
#include "navigation/AddressBar.h"
#include "options/TFrmOptions.h"
#include "tabs/TabStripController.h"

#include <QAction>
#include <QWidget>

OptionsController::OptionsController(TovOptions &options, QWidget *window, PopupFilter &popups,
                                     AddressBar &addressBar, TabStripController &tabStrip,
                                     QObject *parent)
    : QObject(parent), m_options(options), m_window(window), m_popups(popups),
      m_tabStrip(tabStrip) {
  actOptions_MyOptions = new QAction(QStringLiteral("Advanced &Options..."), window);
  actOptions_MyOptions->setObjectName(QStringLiteral("actOptions_MyOptions"));
  connect(actOptions_MyOptions, &QAction::triggered, this,
          [this] { ShowOptions(QStringLiteral("tvNode_Startup")); });
  m_popups.setOrganizeHandler([this] { ShowOptions(QStringLiteral("tvNode_PopupFilter")); });
  addressBar.actOther_CustomizeWebProxy->setVisible(true);
  connect(addressBar.actOther_CustomizeWebProxy, &QAction::triggered, this,
          [this] { ShowOptions(QStringLiteral("tvNode_WebProxy")); });
}

TFrmOptions *OptionsController::dialog() const {
  return m_dialog;
}

void OptionsController::ShowOptions(const QString &pageId) {
  // m_dialog is a QPointer, and the dialog deletes itself when closed. The pointer then reads null
  // and a later call can open a new dialog.
  if (m_dialog)
    return;
  try {
    TFrmOptions::Host host;
    host.popupEntries = m_popups.list().entries();
    host.isFullScreen = [this] { return m_window->isFullScreen(); };
    host.leaveFullScreen = [this] { m_window->showNormal(); };
    host.applied = [this] { applyOptions(); };
    // The host callbacks capture `this`, so the dialog reaches the window and applyOptions only
    // through the controller. applyOptions runs only when the dialog calls host.applied.
    m_dialog = new TFrmOptions(m_options, std::move(host), m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->selectPage(pageId);
    m_dialog->exec();
  } catch (...) {
    // The window stays usable whatever went wrong in the dialog.
  }
}

void OptionsController::applyOptions() {
  m_popups.LoadPopupFilterList();
  m_tabStrip.ApplyColors();
  m_tabStrip.UpdateScrollButtons();
  emit optionsChanged();
}
