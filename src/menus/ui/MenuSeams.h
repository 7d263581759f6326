#pragma once

// The screens and helpers of other libraries that the menu screens open or
// ask, by the names they register under in the shell's registry
// (ScreenRegistry layouts), with their factory types. Until a library
// registers its name, a tap goes on to its next rule (a track menu opens
// as a plain menu) and a line is logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browse/ui/BrowseSeams.h"
#include "platform/foundation/Value.h"
#include "settings/ui/help/HelpLayouts.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

namespace menus {

// The library screens that replace server menus, by the class names the
// browse library registers them under (a request with the title, the
// criterion as command and the sort code).
inline constexpr const char* kTracks = "BVTracks";
inline constexpr const char* kArtists = "BVArtists";
inline constexpr const char* kMusicFolder = "BVMusicFolder";

// A track menu: title, command, window fields, the parent item whose
// "actions" hold the row's play, add, add-hold, play-hold and more actions.
inline constexpr const char* kTracksMenu = "BVTracksMenu";
using TracksMenuFactory =
    std::function<std::shared_ptr<platform::ui::ViewController>(std::string, Value, Value, Value)>;

// The XML browser: title, service command word, criterion, sort code,
// search text (null for none).
inline constexpr const char* kXMLBrowser = "BVXML";
using XMLBrowserFactory =
    std::function<std::shared_ptr<platform::ui::ViewController>(std::string, std::string, Value, int32_t, Value)>;

// The command words of internet radio and music services.
inline constexpr const char* kRadioCommands = "YVRadios.radioCommands";
using RadioCommandsFactory = std::function<std::shared_ptr<std::vector<std::string>>()>;

// The text page of a "textarea" row (text, title), and the in-app browser
// showing a link: the help screens' names for them.
inline constexpr const char* kTextPage = help::kTextPage;
using TextPageFactory = help::TextPageFactory;
inline constexpr const char* kWebsite = help::kWebsiteController;
using WebsiteFactory = help::WebsiteFactory;

// Helpers that answer a value for a value; null answers nothing.
using ValueFunction = std::function<std::shared_ptr<Value>(Value)>;
// A row: true when it leads to music that can be played.
inline constexpr const char* kHasValidURL = "BVRadios.hasValidURL";
// A row: its share entry.
inline constexpr const char* kShareCommandDict = "BVRadios.shareCommandDict";
// A link: {"url": the playable link, "icon": its service icon}.
inline constexpr const char* kParsePlaybackURL = "BVRadios.parsePlaybackURLString";
// A play action: the play-all entry made of it.
inline constexpr const char* kPlayAllCommand = "YVContextMenu.playAllCommand";

}  // namespace menus
}  // namespace yarvo
