#pragma once

// What the engine keeps of browsing in the shared profile, cleared on request.
// Each call returns at once; the engine finishes the work on its own threads,
// before it serves the next request of the profile.
namespace BrowsingData {
void clearCacheFiles(); // the disk cache, cookies untouched
void clearCookies();
void clearVisitedLinks(); // the memory that colours visited links
} // namespace BrowsingData
