#pragma once

#include <string>

namespace yarvo::test {
class FakeTwitterService;
}

namespace yarvo::tools {

// The stand-in Twitter service's content for trying the application: a
// home timeline of two full pages of 25 statuses and a short third one,
// by six authors whose pictures it serves. The statuses cycle through a
// stream on the music server (a music file link), a page of the service
// itself (a web link), no link, a music service's track address, and a
// retweet of a page. Any other path of the service answers a small web
// page, as a page a status links to. The same every run.
class FakeTimeline {
 public:
  static constexpr int kPageSize = 25;
  static constexpr int kStatuses = 2 * kPageSize + 5;

  // musicAddress: "host:port" of the fake music server.
  static void serve(test::FakeTwitterService& twitter, const std::string& musicAddress);
};

}  // namespace yarvo::tools
