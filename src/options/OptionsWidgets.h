#pragma once

#include "settings/TovOptions.h"

#include <QFrame>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Small pieces the option pages are made of.
namespace OptionsWidgets {
QCheckBox *check(QWidget *parent, const char *name, const QString &text);
QRadioButton *radio(QWidget *parent, const char *name, const QString &text, int tag);
QLineEdit *edit(QWidget *parent, const char *name);
QPushButton *button(QWidget *parent, const char *name, const QString &text);
// A note under the controls it explains.
QLabel *note(QWidget *parent, const char *name, const QString &text);
// A named label, so a language file can give it another text.
QLabel *label(QWidget *parent, const char *name, const QString &text);
// A group box with a vertical layout, added to `into`.
QGroupBox *group(QBoxLayout *into, const char *name, const QString &title);
// A page: captioned by its identifier, its controls in a column.
QWidget *page(const char *name, const char *pageId, QBoxLayout **column);
} // namespace OptionsWidgets

// A colour field of the Tab Colors page: shows a colour setting; a click
// asks for another.
class ColorField : public QFrame {
  Q_OBJECT
public:
  ColorField(QWidget *parent, const char *name);
  TColor color() const { return m_color; }
  void setColor(TColor color);

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  TColor m_color = 0;
};

// The sample strip of the Tab Colors page: three tabs, the first active,
// drawn as the strip will draw them.
class TabSample : public QWidget {
  Q_OBJECT
public:
  explicit TabSample(QWidget *parent);
  void setCaptions(const QString &active, const QString &inactive);
  // Own colours, or the system's when `windowsDefault`.
  void setColors(bool windowsDefault, TColor activeTab, TColor activeFont, TColor inactiveTab,
                 TColor inactiveFont);
  QSize sizeHint() const override { return {300, 28}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_active, m_inactive;
  bool m_default = false;
  TColor m_activeTab = 0, m_activeFont = 0, m_inactiveTab = 0, m_inactiveFont = 0;
};
