#pragma once

#include <functional>
#include <memory>

namespace yarvo {

class NowPlayingBase;
class YVPasswordScreen;
class YVServer;

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

// The layouts the shell and its neighbours load by name, with the factory
// type each is registered with (ScreenRegistry::registerLayout). A layout
// that is not registered cannot be loaded: the caller goes without it.
namespace layouts {

// The one Now Playing screen; registered by Now Playing.
inline constexpr const char* kNowPlaying = "NPMainWindow";
using NowPlayingFactory = std::function<std::shared_ptr<NowPlayingBase>()>;

// The shared loading view with its label at tag 2.
inline constexpr const char* kSpinner = "Spinner";
using SpinnerFactory = std::function<std::shared_ptr<platform::ui::View>()>;

// The server-password dialog (YVUIPassword).
inline constexpr const char* kPasswordQuest = "PasswordQuest";
using PasswordQuestFactory = std::function<std::shared_ptr<YVPasswordScreen>()>;

// The first-start help splash (YVSplashHelp); dismisses itself.
inline constexpr const char* kSplash = "Splash";
// The tablet edition's announcement; dismisses itself.
inline constexpr const char* kEditionAnnounceSplash = "EditionAnnounceSplash";
using ScreenFactory = std::function<std::shared_ptr<platform::ui::ViewController>()>;

// The configuration screen of one server.
inline constexpr const char* kServerConfig = "YVServerConfig";
using ServerConfigFactory =
    std::function<std::shared_ptr<platform::ui::ViewController>(std::shared_ptr<YVServer>)>;

}  // namespace layouts

}  // namespace yarvo
