// The vetting decision per navigation and what a finished check leads to,
// as tables; no page is loaded.
#include <gtest/gtest.h>

#include "social/LinkData.h"
#include "web/ui/WebVetting.h"

namespace yarvo {
namespace {

using platform::ui::WebNavigation;
using platform::ui::WebNavigationType;
using Step = WebVetting::Step;

// One navigation and the step it must lead to. vetted and replacement are what the caller already
// knows about the link: that it has been through the check, and that another link is to be loaded
// instead.
struct VetCase {
  const char* url;
  WebNavigationType type;
  bool mainFrame;
  bool vetted;
  bool replacement;
  Step step;
};

class VetDecisionTest : public ::testing::TestWithParam<VetCase> {};

TEST_P(VetDecisionTest, DecidesAtOnce) {
  const auto& c = GetParam();
  // decide takes everything it needs as arguments, so a row needs neither the engine nor the link
  // checker.
  EXPECT_EQ(WebVetting::decide(WebNavigation{c.url, c.type, c.mainFrame}, c.vetted, c.replacement), c.step) << c.url;
}

constexpr auto Link = WebNavigationType::LinkClicked;
constexpr auto Form = WebNavigationType::FormSubmitted;
constexpr auto BackForward = WebNavigationType::BackForward;
constexpr auto Reload = WebNavigationType::Reload;
constexpr auto Resubmit = WebNavigationType::FormResubmitted;
constexpr auto Other = WebNavigationType::Other;

// Only a clicked link or an Other navigation in the main frame waits for a check, the yarvo scheme
// included. Once vetted it passes, and a click also shows its address, as going back or forward
// does without a check. Forms, reloads and resubmissions pass unchecked, as do web pages in
// subframes and about, data and blob addresses. A replacement comes before the check. A file
// address is refused in each of its rows: as a click, in capitals though vetted, and in a
// subframe.
INSTANTIATE_TEST_SUITE_P(
    Table, VetDecisionTest,
    ::testing::Values(VetCase{"http://a.example/", Link, true, false, false, Step::Check},
                      VetCase{"http://a.example/", Other, true, false, false, Step::Check},
                      VetCase{"yarvo:http://a.example/s.mp3", Other, true, false, false, Step::Check},
                      VetCase{"http://a.example/", Other, true, true, false, Step::Allow},
                      VetCase{"http://a.example/", Link, true, true, false, Step::AllowShowingURL},
                      VetCase{"https://desk.example/t", Link, true, false, true, Step::Replace},
                      VetCase{"http://a.example/", Form, true, false, false, Step::Allow},
                      VetCase{"http://a.example/", Reload, true, false, false, Step::Allow},
                      VetCase{"http://a.example/", Resubmit, true, false, false, Step::Allow},
                      VetCase{"http://a.example/", BackForward, true, false, false, Step::AllowShowingURL},
                      VetCase{"http://a.example/frame", Other, false, false, false, Step::Allow},
                      VetCase{"http://a.example/frame", Link, false, false, false, Step::Allow},
                      VetCase{"about:blank", Other, true, false, false, Step::Allow},
                      VetCase{"data:text/html,hi", Link, true, false, false, Step::Allow},
                      VetCase{"blob:http://a.example/1", Other, true, false, false, Step::Allow},
                      VetCase{"file:///etc/hostname", Link, true, false, false, Step::Refuse},
                      VetCase{"FILE:///etc/hostname", Other, true, true, false, Step::Refuse},
                      VetCase{"file:///etc/hostname", Other, false, false, false, Step::Refuse}));

TEST(VetOutcomeTest, MusicMenuErrorBannerElseOneReissue) {
  LinkData music;
  music.setMusicUrl(true);
  // The error is set beside the music flag to show which one wins: a music link opens the menu
  // even if its check also reported an error.
  music.setCheckError(std::string("also failed"));
  EXPECT_EQ(WebVetting::outcomeOf(music), WebVetting::Outcome::Menu);
  LinkData failed;
  failed.setCheckError(std::string("Connection refused"));
  EXPECT_EQ(WebVetting::outcomeOf(failed), WebVetting::Outcome::Banner);
  LinkData page;
  // A checked page and the unchecked one below end alike, so without music or an error the checked
  // flag makes no difference.
  page.setUrlChecked(true);
  EXPECT_EQ(WebVetting::outcomeOf(page), WebVetting::Outcome::Reissue);
  LinkData timedOut;  // not checked, no error: the page loads
  EXPECT_EQ(WebVetting::outcomeOf(timedOut), WebVetting::Outcome::Reissue);
}

}  // namespace
}  // namespace yarvo
