#pragma once

// What the engine keeps of browsing in the shared profile, cleared on request.
// Cookies and visited links are cleared by the engine, which finishes the
// work before it serves the next request of the profile.
namespace BrowsingData {
// The disk cache, cookies untouched: its files are removed, so this is for
// the exit, when nothing reads the cache any more.
void clearCacheFiles();
void clearCookies();
void clearVisitedLinks(); // the memory that colours visited links
} // namespace BrowsingData
