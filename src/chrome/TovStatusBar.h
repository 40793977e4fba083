#pragma once

#include <QStatusBar>
#include <QString>
#include <array>

class QToolButton;
class StatusPanels;

// The main window's status bar "StatusBar1": eight panels side by side,
//   0 status text (width: window width - 420)   4 privacy of the page (22)
//   1 load progress, "100%" (40)                 5 security: "128 Bit", ... (67)
//   2 "Tab Counts:3" (90)                        6 security zone (120)
//   3 offline / online (22)                      7 first / last tab buttons (30)
// It only shows what it is told; double clicks and right clicks on panels are
// reported as signals for the controllers to act on.
class TovStatusBar : public QStatusBar {
  Q_OBJECT
public:
  enum Panel {
    PanelText,
    PanelProgress,
    PanelTabCount,
    PanelOffline,
    PanelPrivacy,
    PanelSecurity,
    PanelZone,
    PanelTabButtons,
    PanelCount
  };

  explicit TovStatusBar(QWidget *parent = nullptr);

  void setStatusText(const QString &text);
  void setProgressText(const QString &text);
  void setTabCountText(const QString &text);
  void setOffline(bool offline);
  void setPrivacyImpacted(bool impacted);
  void setSecureLockIcon(int state);
  void setZone(int zone, const QString &name);
  // A short text kept at the right end of panel 0 while the status text
  // comes and goes beside it; "" removes it.
  void setNoteText(const QString &text);
  QString noteText() const { return m_note; }

  // What a panel shows as text: the status, progress, tab count, security
  // and zone texts; empty for the picture-only panels.
  QString panelText(int panel) const;
  bool offline() const { return m_offline; }
  bool privacyImpacted() const { return m_privacy; }
  int secureLockIcon() const { return m_secure; }
  int zone() const { return m_zone; }

  int panelWidth(int panel) const;
  void setPanelWidth(int panel, int width);
  // The panel under x (status bar coordinates), found by adding the panel
  // widths from the left; -1 outside the panels.
  int panelAt(int x) const;
  QRect panelRect(int panel) const; // in the status bar's coordinates

  QToolButton *firstTabButton() const { return m_first; }
  QToolButton *lastTabButton() const { return m_last; }

  // The text for a secure-lock state: 1 "Mixed", 2 "Unknown", 3 "40 Bit",
  // 4 "56 Bit", 5 "Fortezza", 6 "128 Bit"; empty for 0 and anything larger.
  static QString SecureLockText(int state);

  // Repaints every panel.
  void refresh();

signals:
  void offlineToggleRequested();                       // double click on panel 3
  void tabListMenuRequested(const QPoint &globalPos);  // right click on panel 2
  void privacyReportRequested();                       // double click on panel 4
  void securitySettingsRequested();                    // double click on panel 6
  void securityMenuRequested(const QPoint &globalPos); // right click on panel 6
  void firstTabRequested();
  void lastTabRequested();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  friend class StatusPanels;
  void panelDoubleClicked(int panel);
  void panelRightClicked(int panel, const QPoint &globalPos);
  void placeButtons();

  StatusPanels *m_panels;
  QToolButton *m_first;
  QToolButton *m_last;
  std::array<int, PanelCount> m_widths{};
  QString m_status, m_progress, m_tabCount, m_zoneName, m_note;
  bool m_offline = false;
  bool m_privacy = false;
  int m_secure = 0;
  int m_zone = 3;
};
