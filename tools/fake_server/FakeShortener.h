#pragma once

#include <string>

namespace yarvo::test {
class FakeHttpServer;
}

namespace yarvo::tools {

// A stand-in for the URL-shortening service's "shorten" call on a fake
// HTTP server: each long link gets a short one of its own on that server
// ("<base>s/<n>", which the server's fallback answers), in the reply form
// the application reads. The login and key are not checked.
class FakeShortener {
 public:
  static void serve(test::FakeHttpServer& http);
};

}  // namespace yarvo::tools
