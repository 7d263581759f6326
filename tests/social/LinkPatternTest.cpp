// The music links found in free text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/LinkPattern.h"

namespace yarvo {
namespace {

TEST(LinkPattern, PrefixesSchemesAndTerminators) {
  const struct {
    const char* text;
    std::vector<std::string> links;
  } cases[] = {
      {"listen: http://radio.example/live.mp3 now", {"http://radio.example/live.mp3"}},
      {"yarvo:http://radio.example/a.mp3", {"yarvo:http://radio.example/a.mp3"}},
      {"yarvo://https://radio.example/a", {"yarvo://https://radio.example/a"}},
      {"vuzo:spotify:track:trk0042MCjMI75M1A2tKUQC", {"vuzo:spotify:track:trk0042MCjMI75M1A2tKUQC"}},
      {"vuzo://spotify://album/x", {"vuzo://spotify://album/x"}},
      {"spotifyradio:artist:1", {"spotifyradio:artist:1"}},
      {"napster://t/1 youtube://v/2", {"napster://t/1", "youtube://v/2"}},
      {"<a href=\"http://a.example/x?y=1&z=(2)\">", {"http://a.example/x?y=1&z=(2)"}},
      {"http://a.example/p#frag", {"http://a.example/p"}},
      {"http://a.example/p;jsessionid=1", {"http://a.example/p"}},
      {"http://a.example/p<b>", {"http://a.example/p"}},
      {"http://a.example/back\\slash/~me/*!$'+,@:%20", {"http://a.example/back\\slash/~me/*!$'+,@:%20"}},
      {"radio.example/live.mp3", {}},       // a bare host: no scheme, no link
      {"ftp://files.example/a.mp3", {}},    // not a scheme of music links
      {"http:///nohost", {}},
      {"two: http://a.example/1 and https://b.example/2", {"http://a.example/1", "https://b.example/2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkPattern::findLinks(c.text), c.links) << c.text;
  EXPECT_EQ(LinkPattern::firstLink("x http://a.example/1 http://b.example/2"), "http://a.example/1");
  EXPECT_FALSE(LinkPattern::firstLink("nothing here"));
}

TEST(LinkPattern, OnlyTheFirst64KiBOfALongTextAreSearched) {
  // A mebibyte of link characters after a scheme would make a nested
  // repetition backtrack for ages; here the one class runs once over the
  // bounded text.
  std::string text = "see http://a.example/";
  text.append(1024 * 1024, 'a');
  const auto links = LinkPattern::findLinks(text);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_LE(links[0].size(), LinkPattern::kMaxText);

  std::string late(LinkPattern::kMaxText, ' ');
  late += "http://late.example/x";
  EXPECT_TRUE(LinkPattern::findLinks(late).empty());

  // The cut never splits a character.
  std::string wide;
  while (wide.size() < LinkPattern::kMaxText + 10) wide += "\xc3\xa4";
  wide = "http://a.example/ " + wide;
  EXPECT_EQ(LinkPattern::findLinks(wide), std::vector<std::string>{"http://a.example/"});
}

}  // namespace
}  // namespace yarvo
