#pragma once

#include <QtGlobal>

#include <array>
#include <initializer_list>

class IniFile;

// What a page may download and run. The order is fixed: an element's index is
// its place in the bit tables below and in stored option sets.
enum TDownloadControlOption {
  DLCTL_DLIMAGES,
  DLCTL_VIDEOS,
  DLCTL_BGSOUNDS,
  DLCTL_NO_SCRIPTS,
  DLCTL_NO_JAVA,
  DLCTL_NO_RUNACTIVEXCTLS,
  DLCTL_NO_DLACTIVEXCTLS,
  DLCTL_DOWNLOADONLY,
  DLCTL_NO_FRAMEDOWNLOAD,
  DLCTL_RESYNCHRONIZE,
  DLCTL_PRAGMA_NO_CACHE,
  DLCTL_NO_BEHAVIORS,
  DLCTL_NO_METACHARSET,
  DLCTL_URL_ENCODING_DISABLE_UTF8,
  DLCTL_URL_ENCODING_ENABLE_UTF8,
  DLCTL_FORCEOFFLINE,
  DLCTL_NO_CLIENTPULL,
  DLCTL_SILENT,
  DLCTL_OFFLINE,
};

// How the view presents a page. Same rule: the index is the table position.
enum class TUserInterfaceOption {
  DIALOG,
  DISABLE_HELP_MENU,
  NO3DBORDER,
  SCROLL_NO,
  DISABLE_SCRIPT_INACTIVE,
  OPENNEWWIN,
  DISABLE_OFFSCREEN,
  FLAT_SCROLLBAR,
  DIV_BLOCKDEFAULT,
  ACTIVATE_CLIENTHIT_ONLY,
  OVERRIDEBEHAVIORFACTORY,
  CODEPAGELINKEDFONTS,
  URL_ENCODING_DISABLE_UTF8,
  URL_ENCODING_ENABLE_UTF8,
  ENABLE_FORMS_AUTOCOMPLETE,
  ENABLE_INPLACE_NAVIGATION,
  IME_ENABLE_RECONVERSION,
};

// The flag value each element contributes, by element index. Other parts
// compare flags against these very numbers, so they must not change.
inline constexpr std::array<quint32, 19> kDownloadControlBits = {
    0x10,    0x20,       0x40,       0x80,       0x100,     0x200,   0x400,
    0x800,   0x1000,     0x2000,     0x4000,     0x8000,    0x10000, 0x20000,
    0x40000, 0x10000000, 0x20000000, 0x40000000, 0x80000000};
inline constexpr std::array<quint32, 17> kUserInterfaceBits = {
    0x1,   0x2,   0x4,   0x8,    0x10,   0x20,   0x40,    0x80,   0x100,
    0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x10000, 0x20000};

// A set of enum elements, kept as one bit per element index.
template <typename E, int N> class TOptionSet {
  static_assert(N <= 32, "one 32-bit word holds the set");

public:
  constexpr TOptionSet() = default;
  constexpr TOptionSet(std::initializer_list<E> items) {
    for (E e : items)
      insert(e);
  }
  static constexpr int size() { return N; }

  constexpr bool contains(E e) const { return (m_bits >> index(e)) & 1u; }
  constexpr void insert(E e) { m_bits |= 1u << index(e); }
  constexpr void remove(E e) { m_bits &= ~(1u << index(e)); }
  constexpr bool isEmpty() const { return m_bits == 0; }
  // Bit i stands for the element of index i (not its flag value).
  constexpr quint32 indexMask() const { return m_bits; }
  static constexpr TOptionSet fromIndexMask(quint32 mask) {
    TOptionSet s;
    s.m_bits = mask & (N == 32 ? ~0u : ((1u << N) - 1));
    return s;
  }
  friend constexpr bool operator==(TOptionSet a, TOptionSet b) { return a.m_bits == b.m_bits; }

private:
  static constexpr int index(E e) { return static_cast<int>(e); }
  quint32 m_bits = 0;
};

using TDownloadControlOptions = TOptionSet<TDownloadControlOption, 19>;
using TUserInterfaceOptions = TOptionSet<TUserInterfaceOption, 17>;

// The sum of the table values of the elements in the set; 0 for none.
quint32 DownloadControlFlagsOf(TDownloadControlOptions options);
quint32 HostInfoFlagsOf(TUserInterfaceOptions options);

// Images, videos and background sounds: what a view starts with and what
// "Reset To Default Settings" returns to.
constexpr TDownloadControlOptions DefaultDownloadOptions() {
  return {DLCTL_DLIMAGES, DLCTL_VIDEOS, DLCTL_BGSOUNDS};
}

// The user's system-wide choice from section [Main] of System.ini: each of
// images, videos and background sounds is on when its value ("Display Inline
// Images", "Display Inline Videos", "Play_Background_Sounds") is "yes" in any
// case, or when the value is missing.
TDownloadControlOptions SystemDownloadOptions(const IniFile &systemIni);
TDownloadControlOptions SystemDownloadOptions(); // reads SystemIniPath()
