/*
 * Checks how a page address, a newline-separated list of icon links and a title become a bookmark
 * proposal. Each test calls make, which answers an empty result when there is no page address; the
 * others read title, url, allIcons and iconUrl from the Value inside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/BookmarkProposal.h"

namespace yarvo {
namespace {

std::vector<std::string> iconsOf(const Value& proposal) {
  std::vector<std::string> icons;
  for (const auto& i : proposal["allIcons"]) icons.push_back(i.get<std::string>());
  return icons;
}

TEST(BookmarkProposalTest, NoPageNoProposal) {
  EXPECT_FALSE(BookmarkProposal::make("", "http://a.example/i.png\n", "T"));
}

TEST(BookmarkProposalTest, AbsoluteAndRelativeIconsOfWebSchemesOnly) {
  // Both relative icons are joined to the root of the site, port included: c.png becomes /c.png on
  // port 8080, not /deep/c.png. The ftp, javascript and data entries are dropped, and so is the
  // bare x.
  const auto p = BookmarkProposal::make("http://site.example:8080/deep/page.html",
                                        "http://cdn.example/a.png\n/icons/b.png\nc.png\n"
                                        "ftp://files.example/d.png\njavascript:alert(1)\ndata:image/png;base64,AAAA\nx\n",
                                        "Site title");
  ASSERT_TRUE(p);
  EXPECT_EQ((*p)["title"], "Site title");
  EXPECT_EQ((*p)["url"], "http://site.example:8080/deep/page.html");
  EXPECT_EQ(iconsOf(*p), (std::vector<std::string>{"http://cdn.example/a.png", "http://site.example:8080/icons/b.png",
                                                   "http://site.example:8080/c.png"}));
  // With three icons none is singled out, so the key is absent.
  EXPECT_FALSE(p->contains("iconUrl"));
}

TEST(BookmarkProposalTest, OneIconIsAlsoTheIconInUse) {
  const auto p = BookmarkProposal::make("https://one.example/", "https://one.example/touch.png\n", "One");
  ASSERT_TRUE(p);
  EXPECT_EQ((*p)["iconUrl"], "https://one.example/touch.png");
}

TEST(BookmarkProposalTest, WithoutIconsTheStandardNamesAtTheRootAndTheHostAsTitle) {
  // Nothing, an empty line and an ftp link alone all leave no usable icon, so each gives the same
  // four names in the same order.
  for (const char* answer : {"", "\n", "ftp://files.example/icon.png\n"}) {
    const auto p = BookmarkProposal::make("https://plain.example/some/page", answer, "");
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)["title"], "plain.example");
    EXPECT_EQ(iconsOf(*p), (std::vector<std::string>{"https://plain.example/apple-touch-icon-114x114-precomposed.png",
                                                     "https://plain.example/apple-touch-icon-114x114.png",
                                                     "https://plain.example/apple-touch-icon-precomposed.png",
                                                     "https://plain.example/apple-touch-icon.png"}))
        << answer;
  }
}

}  // namespace
}  // namespace yarvo
