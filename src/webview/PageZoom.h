#pragma once

class TovWebBrowser;

// The zoom factor of one page. The engine keeps it per page, not per site,
// and carries it over to the page's next documents.
namespace PageZoom {

double Factor(const TovWebBrowser *view); // 1.0 without a view
void SetFactor(TovWebBrowser *view, double factor);
// Where a tab without its page yet keeps the factor set meanwhile.
inline constexpr char kPendingFactor[] = "kovraPendingZoom";

} // namespace PageZoom
