#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AddressBar;
class PopupFilter;
class QAction;
class QWidget;
class TabStripController;
class TFrmOptions;
struct TovOptions;

// Opens the options dialog from the window: Advanced Options on the Startup
// page, Organize PopupFilter and the web proxy menu's Customize on their
// pages; after OK, shows at once what changes at once (tab colours, the
// tab scroll buttons, the popup filter list).
class OptionsController : public QObject {
  Q_OBJECT
public:
  OptionsController(TovOptions &options, QWidget *window, PopupFilter &popups,
                    AddressBar &addressBar, TabStripController &tabStrip,
                    QObject *parent = nullptr);

  QAction *actOptions_MyOptions = nullptr; // "Advanced &Options..."

  // Shows the dialog modally on the page of `pageId` (no page selected for
  // an identifier without a node). Does nothing while the dialog is open.
  void ShowOptions(const QString &pageId);
  TFrmOptions *dialog() const; // while it is open

signals:
  // OK has saved the settings and the lists.
  void optionsChanged();

private:
  void applyOptions();

  TovOptions &m_options;
  QWidget *m_window;
  PopupFilter &m_popups;
  TabStripController &m_tabStrip;
  QPointer<TFrmOptions> m_dialog;
};
