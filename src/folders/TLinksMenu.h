#pragma once

#include "folders/ShellMenu.h"

// The links folder as a menu (the links bar's overflow), ending with
// "Organize Links...", which opens the folder in the file manager.
class TLinksMenu : public TCustomSysOrderMenu {
  Q_OBJECT
public:
  explicit TLinksMenu(QObject *parent = nullptr);

  QString CustomizeCaption() const { return m_customize; }
  void setCustomizeCaption(const QString &v) { change(m_customize, v); }

  void Build() override;

private:
  QString m_customize = QStringLiteral("&Organize Links...");
};
