#pragma once

class NoticeArea;
class NoticeBar;
class SessionRecovery;

// After a run that did not end cleanly: "The last session ended unexpectedly.
// Restore its N tabs?" with Restore and Dismiss, as a strip above the pages
// (not inside one tab, which the user may close before answering) rather
// than a box that stops the start. Returns the strip, or null when there is
// nothing to offer.
NoticeBar *OfferRecovery(SessionRecovery &recovery, NoticeArea &area);
