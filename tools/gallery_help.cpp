/*
 * Makes the demos of the help overlays, the help page, the splash and a text page. A demo pairs a
 * factory for its root controller with an optional step that runs on that root: the overlays and
 * the splash are presented over a plain host there, and the text page gets its selection and edit
 * menu. The steps drive the main scheduler themselves, so their order and the seconds they advance
 * decide which state is shown.
 */
#include "gallery_help.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "settings/ui/help/BVHelp.h"
#include "settings/ui/help/BVTextView.h"
#include "settings/ui/help/YVHContext.h"
#include "settings/ui/help/YVHMode.h"
#include "settings/ui/help/YVHMultiPlayer.h"
#include "settings/ui/help/YVHNowPlaying.h"
#include "settings/ui/help/YVSplashHelp.h"

namespace yarvo::gallery {

using namespace platform;
using namespace platform::ui;

namespace {

// The help links and the support mail show only with their settings; the
// gallery shows them with sample hosts unless the services are set.
void sampleHelpSettings() {
  // The last argument 0 keeps a value already in the environment, so real hosts win over the
  // samples. What is set here stays for the rest of the process.
  setenv("YARVO_HELP_HELP_SITE", "help.example.org", 0);
  setenv("YARVO_HELP_WEB_SITE", "www.example.org", 0);
  setenv("YARVO_HELP_SUPPORT_ADDRESS", "support@example.org", 0);
}

std::shared_ptr<ViewController> plainHost() {
  auto host = std::make_shared<ViewController>();
  host->view()->setBackgroundColor(Color::rgb255(243, 247, 252));
  return host;
}

// Presents the overlay over the demo's root; for the last page it presses
// Next from page to page, each once its steps ran, as a user would (on the
// gallery's virtual clock; in the window the first page plays live).
template <class Overlay>
StructureDemo overlayDemo(const std::string& name, const std::string& title, bool lastPage) {
  return {name, title, plainHost, [lastPage](Window&, ViewController& root) {
            auto overlay = std::make_shared<Overlay>();
            root.presentModalViewController(overlay, false);
            if (!lastPage) return;
            Scheduler::main().advance(YVHBase::kFirstPageSeconds + 0.1);
            // Cast before subtracting, since size() is unsigned: with no pages this gives -1 and
            // the loop is skipped instead of wrapping to a huge number.
            const int last = static_cast<int>(overlay->table().pages.size()) - 1;
            // Without the virtual clock no page is turned. The loop ends only because showNextPage
            // raises currentPage: with four pages, last is 3 and page 0 needs three presses.
            while (Scheduler::main().usesVirtualClock() && overlay->currentPage() < last) {
              Scheduler::main().advance(3.0);
              overlay->showNextPage();
            }
            // Gives the page reached last the time for its own steps, as no further press follows.
            Scheduler::main().advance(4.0);
          }};
}

const char* const kBiography =
    "The Early Risers began as a trio playing the harbour cafes of their home town before sunrise, when the "
    "fishing boats came in.\n\nTheir first record, Morning Songs, was made in a single night in a borrowed "
    "church hall; its quiet songs found listeners far beyond the coast.\n\nSelect a few words and choose Search "
    "to look for them on the server.";

}  // namespace

std::vector<StructureDemo> helpDemos() {
  return {
      overlayDemo<YVHNowPlaying>("help-nowplaying-first", "Help overlay: Now Playing, first page", false),
      overlayDemo<YVHNowPlaying>("help-nowplaying-last", "Help overlay: Now Playing, last page", true),
      overlayDemo<YVHContext>("help-context-first", "Help overlay: context menus, first page", false),
      overlayDemo<YVHContext>("help-context-last", "Help overlay: context menus, last page", true),
      overlayDemo<YVHMode>("help-mode-first", "Help overlay: play modes, first page", false),
      overlayDemo<YVHMode>("help-mode-last", "Help overlay: play modes, last page", true),
      overlayDemo<YVHMultiPlayer>("help-multiplayer-first", "Help overlay: multi-player, first page", false),
      overlayDemo<YVHMultiPlayer>("help-multiplayer-last", "Help overlay: multi-player, last page", true),
      {"help-page",
       "Help page",
       [] {
         sampleHelpSettings();
         return std::make_shared<NavigationController>(std::make_shared<BVHelp>());
       },
       {}},
      {"help-splash", "First-start help splash", plainHost,
       [](Window&, ViewController& root) {
         sampleHelpSettings();
         root.presentModalViewController(std::make_shared<YVSplashHelp>(), false);
       }},
      {"text-page", "Text page with its edit menu",
       [] { return std::make_shared<NavigationController>(std::make_shared<BVTextView>(kBiography, "Biography")); },
       [](Window& window, ViewController& root) {
         // The unchecked cast holds because this demo's factory returns a NavigationController;
         // change both together.
         auto* page = dynamic_cast<BVTextView*>(static_cast<NavigationController&>(root).topViewController());
         if (!page) return;
         page->addSearchMenu();
         // Start and length in kBiography: the first paragraph and its two line breaks take 127
         // characters, so these 11 are "Their first". Editing that paragraph moves the selection.
         page->textView()->setSelectedRange({127, 11});
         Scheduler::main().advance(0.5);
         window.layoutIfNeeded();
         // Comes last, when the search entry, the selection and the layout are all in place.
         page->textView()->showEditMenu();
       }},
  };
}

}  // namespace yarvo::gallery
