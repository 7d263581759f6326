// Where artwork is fetched from: the server's thumbnails, outside images on
// the server's own host at the device's size, foreign ones through the image
// proxy (its "u" one query value), local ones directly, the large form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "browse/YVArtworkAddress.h"

namespace yarvo {
namespace {

namespace net = platform::net;

// The address travels in albumId and artId keeps its default, whereas the server's own artwork is
// told by its artId.
YVArtworkStack outside(const std::string& url, bool dontScale = false) {
  YVArtworkStack job;
  job.albumId = url;
  job.row = -1;
  job.dontScale = dontScale;
  return job;
}

TEST(ArtworkAddress, EachKindOfAddressFollowsItsRule) {
  // This prefix is fixed at 75, so the cases that expect the proxy also use size 75; another size
  // would not show in their "w".
  const std::string proxy = "http://proxy.test/public/imageproxy?w=75&mode=o&u=";
  struct Case {
    const char* what;
    YVArtworkStack job;
    int size;
    bool cloud;
    bool withProxy;
    const char* expected;
  };
  YVArtworkStack art;
  art.artId = "5001";
  art.albumId = 1;
  // An id with a slash and a question mark would change the path and start a query if it were
  // inserted raw; encoded it gives "..%2Fx%3Fy".
  YVArtworkStack oddArt;
  oddArt.artId = "../x?y";
  oddArt.albumId = 2;
  // On the server's own host the size goes before the ending, whose letter case is kept: cover.JPG
  // becomes cover_75x75_f.JPG, and an existing _0x0_f is replaced. For the proxy the "&" of the
  // outside address becomes %26, or "y=2" would be read as a parameter of the proxy. The large
  // form takes 960 whatever the thumbnail size, and goes to the foreign host directly although a
  // proxy is set.
  const Case cases[] = {
      {"server artwork", art, 75, false, true, "http://10.0.0.5:9000/music/5001/cover_75x75_f"},
      {"server artwork, tablet", art, 150, false, true, "http://10.0.0.5:9000/music/5001/cover_150x150_f"},
      {"an artwork id stays one segment", oddArt, 75, false, true, "http://10.0.0.5:9000/music/..%2Fx%3Fy/cover_75x75_f"},
      {"own host, resize marker", outside("http://10.0.0.5:9000/imageproxy/pic{resizeParams}.png"), 75, false, true,
       "http://10.0.0.5:9000/imageproxy/pic_75x75_f.png"},
      {"own host, size marker", outside("http://10.0.0.5:9000/a/cover_0x0_f"), 75, false, true,
       "http://10.0.0.5:9000/a/cover_75x75_f"},
      {"own host, .JPG", outside("http://10.0.0.5:9000/a/cover.JPG"), 75, false, true,
       "http://10.0.0.5:9000/a/cover_75x75_f.JPG"},
      {"own host, .png at 150", outside("http://10.0.0.5:9000/a/cover.png"), 150, false, true,
       "http://10.0.0.5:9000/a/cover_150x150_f.png"},
      {"own host, other ending", outside("http://10.0.0.5:9000/a/cover.gif"), 75, false, true,
       "http://10.0.0.5:9000/a/cover.gif"},
      {"foreign host by the proxy", outside("http://images.test/a b.jpg?x=1&y=2"), 75, false, true,
       "http://proxy.test/public/imageproxy?w=75&mode=o&u=http%3A%2F%2Fimages.test%2Fa%20b.jpg%3Fx%3D1%26y%3D2"},
      {"foreign host without a proxy", outside("http://images.test/a.jpg"), 75, false, false,
       "http://images.test/a.jpg"},
      {"foreign host, marker dropped", outside("http://images.test/a{resizeParams}.jpg"), 75, false, false,
       "http://images.test/a.jpg"},
      {"host on the local network directly", outside("http://192.168.1.20/a.png"), 75, false, true,
       "http://192.168.1.20/a.png"},
      {".local host directly", outside("http://box.local/a.png"), 75, false, true, "http://box.local/a.png"},
      {"the cloud's own host by the proxy", outside("http://10.0.0.5:9000/a.png"), 75, true, true,
       "http://proxy.test/public/imageproxy?w=75&mode=o&u=http%3A%2F%2F10.0.0.5%3A9000%2Fa.png"},
      {"large form with a marker", outside("http://images.test/a{resizeParams}", true), 75, false, true,
       "http://images.test/a_960x960_f"},
      {"large form without a marker", outside("http://images.test/a.png", true), 75, false, true,
       "http://images.test/a.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so that a proxy prefix set by one case does not reach the next.
    YVArtworkAddressContext context;
    context.serverBase = net::URL::parse("http://10.0.0.5:9000/jsonrpc.js");
    context.serverIsCloud = c.cloud;
    context.thumbnailSize = c.size;
    if (c.withProxy) context.proxyPrefix = proxy;
    context.isOnSubnet = [](const std::string& url) {
      return url.find("192.168.1.") != std::string::npos || url.find(".local/") != std::string::npos;
    };
    EXPECT_EQ(YVArtworkAddress::requestURL(c.job, context).absoluteString(), c.expected);
  }
}

TEST(ArtworkAddress, TheProxyIsASettingOfTheCloudSection) {
  // The environment belongs to the process: a value set outside would make the first expectation
  // fail.
  unsetenv("YARVO_CLOUD_IMAGE_PROXY_HOST");
  EXPECT_FALSE(YVArtworkAddress::proxyPrefix(75));
  setenv("YARVO_CLOUD_IMAGE_PROXY_HOST", "pictures.test:8080", 1);
  EXPECT_EQ(YVArtworkAddress::proxyPrefix(150), "http://pictures.test:8080/public/imageproxy?w=150&mode=o&u=");
  setenv("YARVO_CLOUD_IMAGE_PROXY_HOST", "https://pictures.test/", 1);
  EXPECT_EQ(YVArtworkAddress::proxyPrefix(75), "https://pictures.test/public/imageproxy?w=75&mode=o&u=");
  unsetenv("YARVO_CLOUD_IMAGE_PROXY_HOST");
}

}  // namespace
}  // namespace yarvo
