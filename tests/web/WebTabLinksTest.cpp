/*
 * Checks that a tab's id stays the same while the tab lives and that the last link set is kept per
 * id. The ids are plain numbers, so they can still be asked about after the tab is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Trackable.h"
#include "web/WebTabLinks.h"

namespace yarvo {
namespace {

using platform::net::URL;

TEST(WebTabLinksTest, EachTabKeepsItsLastLink) {
  WebTabLinks links;
  platform::Trackable albums, extras;
  const uint64_t a = links.tabId(albums), e = links.tabId(extras);
  EXPECT_NE(a, e);
  EXPECT_EQ(links.tabId(albums), a);
  links.setLink(a, URL::parse("http://a.example/1"));
  links.setLink(e, URL::parse("http://e.example/1"));
  links.setLink(a, URL::parse("http://a.example/2"));
  EXPECT_EQ(links.link(a)->absoluteString(), "http://a.example/2");
  EXPECT_EQ(links.link(e)->absoluteString(), "http://e.example/1");
  links.setLink(e, std::nullopt);
  EXPECT_FALSE(links.link(e));
}

TEST(WebTabLinksTest, ATabMadeWhereAGoneOneLivedIsANewTab) {
  WebTabLinks links;
  auto first = std::make_unique<platform::Trackable>();
  const uint64_t id = links.tabId(*first);
  links.setLink(id, URL::parse("http://gone.example/"));
  first.reset();
  // The allocator may give this object the address just freed, so an id tied to the address alone
  // could repeat and hand the old link to a new tab.
  auto second = std::make_unique<platform::Trackable>();
  const uint64_t next = links.tabId(*second);
  EXPECT_NE(next, id);
  EXPECT_FALSE(links.link(next));
  EXPECT_FALSE(links.link(id));
}

}  // namespace
}  // namespace yarvo
