#pragma once

namespace yarvo::platform::ui {

// A command from outside the window (media keys, the desktop's media
// controls): the event type 2 with one of six subtypes.
struct RemoteControlEvent {
  static constexpr int kType = 2;
  enum class Subtype : int {
    Play = 100,
    Pause = 101,
    Stop = 102,
    TogglePlayPause = 103,
    NextTrack = 104,
    PreviousTrack = 105,
  };
  int type = kType;
  Subtype subtype = Subtype::Play;
};

}  // namespace yarvo::platform::ui
