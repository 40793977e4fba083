#pragma once

class NoticeBar;
class SessionRecovery;
class TabManager;

// After a run that did not end cleanly: "The last session ended unexpectedly.
// Restore its N tabs?" with Restore and Dismiss, as a strip above the active
// page rather than a box that stops the start. Returns the strip, or null
// when there is nothing to offer.
NoticeBar *OfferRecovery(SessionRecovery &recovery, TabManager &tabs);
