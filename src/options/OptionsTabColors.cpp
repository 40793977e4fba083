// The Tab Colors page: a sample strip drawn live from the four colour
// fields, and the colour chooser with its sixteen custom colours.
#include "options/TFrmOptions.h"

#include "options/OptionsRules.h"
#include "options/OptionsWidgets.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "tabs/TabColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>

using namespace OptionsWidgets;

namespace {
// Unpacks red from the low byte, green from the next and blue from the third; higher bits are
// ignored. 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
QColor fromBgr(std::uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The inverse of fromBgr, with nothing above the third byte: red 0x40, green 0x80 and blue 0xFF
// pack to 0x00FF8040.
std::uint32_t toBgr(const QColor &c) {
  return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}
} // namespace

QWidget *TFrmOptions::buildTabColorsPage() {
  QBoxLayout *column = nullptr;
  QWidget *p = page("tbsTabColors", "tvNode_TabColors", &column);
  pbTabSample = new TabSample(p);
  column->addWidget(pbTabSample);
  cbWinDefColor = check(p, "cbWinDefColor", QStringLiteral("Windows Default"));
  column->addWidget(cbWinDefColor);

  auto *grid = new QGridLayout;
  auto *activeLabel = label(p, "lblActiveTab", QStringLiteral("Active Tab"));
  auto *inactiveLabel = label(p, "lblInactiveTab", QStringLiteral("Inactive Tab"));
  shpActiveTab = new ColorField(p, "shpActiveTab");
  shpActiveFont = new ColorField(p, "shpActiveFont");
  shpInactiveTab = new ColorField(p, "shpInactiveTab");
  shpInactiveFont = new ColorField(p, "shpInactiveFont");
  const QList<std::pair<QLabel *, ColorField *>> rows{
      {activeLabel, shpActiveTab},
      {label(p, "lblActiveFont", QStringLiteral("Active Font")), shpActiveFont},
      {inactiveLabel, shpInactiveTab},
      {label(p, "lblInactiveFont", QStringLiteral("Inactive Font")), shpInactiveFont}};
  // Each grid row holds two label-field pairs, in columns 0-1 and 2-3. i = 0 and 1 fill row 0
  // (active tab and font), and i = 2 and 3 fill row 1 (inactive).
  for (int i = 0; i < rows.size(); ++i) {
    grid->addWidget(rows[i].first, i / 2, (i % 2) * 2);
    grid->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    // The labels go with their fields when "Windows Default" hides them.
    connect(cbWinDefColor, &QCheckBox::toggled, rows[i].first, &QWidget::setHidden);
    connect(cbWinDefColor, &QCheckBox::toggled, rows[i].second, &QWidget::setHidden);
    ColorField *field = rows[i].second;
    connect(field, &ColorField::clicked, this, [this, field] { chooseColor(field); });
  }
  column->addLayout(grid);
  column->addStretch(1);

  // The sample's captions are the labels' own, so a translation shows there
  // too.
  pbTabSample->setCaptions(activeLabel->text(), inactiveLabel->text());
  // Toggling the box repaints the sample from the current field colours, without waiting for OK.
  connect(cbWinDefColor, &QCheckBox::toggled, this, [this] {
    pbTabSample->setColors(cbWinDefColor->isChecked(), shpActiveTab->color(),
                           shpActiveFont->color(), shpInactiveTab->color(),
                           shpInactiveFont->color());
  });
  return p;
}

// The chooser opens at the field's colour as resolved against the palette. The pick is stored as
// plain packed red, green and blue, replacing whatever the field held.
void TFrmOptions::chooseColor(ColorField *field) {
  const QColor chosen =
      QColorDialog::getColor(TabColors::ToQColor(field->color(), palette()), this);
  // A cancelled chooser gives an invalid colour, so the field and the sample stay as they were.
  if (!chosen.isValid())
    return;
  field->setColor(TColor(toBgr(chosen)));
  pbTabSample->setColors(cbWinDefColor->isChecked(), shpActiveTab->color(), shpActiveFont->color(),
                         shpInactiveTab->color(), shpInactiveFont->color());
}

// toggled fires only when the box's state changes, so the sample is set here explicitly as well.
void TFrmOptions::loadTabColors() {
  const TovOptions &o = m_options;
  shpActiveTab->setColor(o.ActiveTabColor);
  shpActiveFont->setColor(o.ActiveFontColor);
  shpInactiveTab->setColor(o.InactiveTabColor);
  shpInactiveFont->setColor(o.InactiveFontColor);
  cbWinDefColor->setChecked(o.WinDefColor);
  pbTabSample->setColors(o.WinDefColor, o.ActiveTabColor, o.ActiveFontColor, o.InactiveTabColor,
                         o.InactiveFontColor);
}

// Reached only through storePages, when OK is pressed.
void TFrmOptions::storeTabColors() {
  TovOptions &o = m_options;
  o.WinDefColor = cbWinDefColor->isChecked();
  o.ActiveTabColor = shpActiveTab->color();
  o.ActiveFontColor = shpActiveFont->color();
  o.InactiveTabColor = shpInactiveTab->color();
  o.InactiveFontColor = shpInactiveFont->color();
}

// The chooser's sixteen custom colours are shared by every colour dialog in the application. They
// are refilled from the settings file each time the options dialog is built.
void TFrmOptions::loadCustomColors() {
  m_customColors = OptionsRules::ReadCustomColors(IniFile(IniPath()));
  for (int i = 0; i < 16; ++i)
    QColorDialog::setCustomColor(i, fromBgr(m_customColors[size_t(i)]));
}

void TFrmOptions::saveCustomColors() {
  // Starts from the values as read, so an untouched slot is written back exactly.
  std::array<std::uint32_t, 16> colors = m_customColors;
  for (int i = 0; i < 16; ++i) {
    // A colour the chooser shows as it was read keeps its text (bits above
    // the colour included).
    const QColor now = QColorDialog::customColor(i);
    if (now != fromBgr(colors[size_t(i)]))
      colors[size_t(i)] = toBgr(now);
  }
  IniFile ini(IniPath());
  OptionsRules::WriteCustomColors(ini, colors);
  ini.save();
}
