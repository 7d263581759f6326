#pragma once

#include <memory>

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// One animated help overlay as its hosts know it: the layout name it is
// registered under (its class name, a layouts::ScreenFactory) and the
// app-state key under which it records itself as seen.
struct HelpOverlayKind {
  const char* className;
  const char* helpKey;
};

// How one host shows its overlay: which overlay, how long after the host
// came into view, whether the per-run flag is set when the call is
// scheduled (else when the overlay is presented, so that a call cancelled
// by the host's disappearing is scheduled again at its next appearance),
// and whether a modal screen or a node menu of the host kind shows none.
struct HelpHostRule {
  HelpOverlayKind kind;
  double delaySeconds;
  bool flagWhenScheduled;
  bool onlyPlainScreens;
};

namespace help {

// The value an overlay stores under its key once it has been shown.
inline constexpr const char* kSeenMark = "1.2";

inline constexpr HelpOverlayKind kNowPlaying{"YVHNowPlaying", "NowPlayingHelp"};
inline constexpr HelpOverlayKind kContext{"YVHContext", "ContextmenuHelp"};
inline constexpr HelpOverlayKind kMode{"YVHMode", "ModeHelp"};
inline constexpr HelpOverlayKind kMultiPlayer{"YVHMultiPlayer", "MultiPlayerHelp1"};

// Now Playing: at its first viewDidAppear in a run, on the next turn.
inline constexpr HelpHostRule kNowPlayingHost{kNowPlaying, 0.0, true, false};
// The multi-player page: at its first viewWillAppear in a run, 0.2 s
// later, presented by the Now Playing screen.
inline constexpr HelpHostRule kMultiPlayerHost{kMultiPlayer, 0.2, true, false};
// Browse lists (context menus) and track lists (play modes): at each
// viewDidAppear until shown, 1.0 s later, cancelled by viewWillDisappear.
inline constexpr HelpHostRule kBrowseListHost{kContext, 1.0, false, true};
inline constexpr HelpHostRule kTrackListHost{kMode, 1.0, false, true};

}  // namespace help

// How a host shows its help overlay once per installation. Each host
// class keeps one HelpRunFlag (a static of the class) and calls showOnce when
// its screen comes into view and cancel when it goes; the overlay writes
// its seen mark itself when its view loads. Main thread only.
// A host class's flag for this run of the application.
struct HelpRunFlag {
  bool shown = false;
};

// What the host is, where the rule asks.
struct HelpHostScreen {
  bool isModal = false;
  bool isNodeMenu = false;
};

class HelpOverlayHost {
 public:
  // The rule (see HelpHostRule): with the flag set, or a screen the rule
  // leaves out, nothing; with the seen mark stored, only the flag; else
  // the overlay is scheduled on the host (once: a pending call is
  // replaced) and presented modally, animated, by the presenter (the host
  // when null; held weakly). Answers whether a call was scheduled.
  static bool showOnce(const HelpHostRule& rule, HelpRunFlag& flag, platform::ui::ViewController& host,
                       HelpHostScreen screen = {}, platform::ui::ViewController* presenter = nullptr);
  // Cancels the host's pending overlay call (nothing when none).
  static void cancel(const platform::ui::ViewController& host);
  static bool isPending(const platform::ui::ViewController& host);

  // Whether the kind's seen mark is stored.
  static bool wasSeen(const HelpOverlayKind& kind);
  // A new overlay from its registered layout; null, and a line in the
  // log, while none is registered.
  static std::shared_ptr<platform::ui::ViewController> makeOverlay(const HelpOverlayKind& kind);
  // Makes the overlay and presents it modally, animated; false when it
  // could not be made.
  static bool present(const HelpOverlayKind& kind, platform::ui::ViewController& presenter);

  // The operation the pending call is keyed by on the host.
  static constexpr const char* kOperation = "showSplashHelp";

  HelpOverlayHost() = delete;
};

}  // namespace yarvo
