/*
 * Maps each permission to the fixed lowercase name it is stored under.
 */
#include "webview/HostRequests.h"

QString PermissionName(TPermission permission) {
  switch (permission) {
  case TPermission::Notifications:
    return QStringLiteral("notifications");
  case TPermission::Geolocation:
    return QStringLiteral("geolocation");
  case TPermission::Microphone:
    return QStringLiteral("microphone");
  case TPermission::Camera:
    return QStringLiteral("camera");
  case TPermission::CameraAndMicrophone:
    return QStringLiteral("camera-microphone");
  case TPermission::MouseLock:
    return QStringLiteral("mouse-lock");
  case TPermission::ScreenShare:
    return QStringLiteral("screen");
  case TPermission::ScreenShareWithAudio:
    return QStringLiteral("screen-audio");
  }
  // Reached only when the value matches no enumerator, such as one cast from an out-of-range
  // integer; the caller then gets an empty name.
  return QString();
}
