#pragma once

#include <QString>

// A menu caption as a dialog title: "..." and the access key marks gone, a
// "(&X)" access key suffix removed whole. "&Add to Group..." gives
// "Add to Group".
QString StripMenuCaption(const QString &caption);
