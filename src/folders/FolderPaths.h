#pragma once

#include <QString>

// The favorites folder, without a trailing separator.
QString GetFavoritesPath();
// The last component of the favorites path ("Favorites").
QString GetFavoritesName();
// The name of the links folder inside the favorites: "Links".
QString GetLinksFolderName();
// GetFavoritesPath() + "/" + GetLinksFolderName(); the folder and its
// missing parents are made when it does not exist.
QString GetLinksPath();
