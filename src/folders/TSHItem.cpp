/*
 * Joins the folder's id and the item's with '/'; without a folder, only the item's id.
 */
#include "folders/TSHItem.h"

QString TSHItem::AbsId() const {
  if (!Folder)
    return Info.id;
  return Folder->id() + QLatin1Char('/') + Info.id;
}
