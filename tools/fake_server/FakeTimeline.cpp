/*
 * Fills a fake Twitter service with a fixed timeline before any request comes in. serve adds the
 * page behind links and one picture route per author, then builds each page of statuses as JSON
 * and hands it over. Everything in a status follows from its index: text, link, author, date and
 * whether it is a retweet.
 */
#include "FakeTimeline.h"

#include <array>
#include <cstdio>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "support/FakeTwitterService.h"

namespace yarvo::tools {

namespace {

namespace ui = platform::ui;

struct Author {
  const char* name;
  int red, green, blue;
};

// The position is the author's number, used both in the picture's path and to pick the author of a
// status.
constexpr std::array<Author, 6> kAuthors = {{{"Harbour Radio", 30, 110, 170},
                                             {"Early Risers", 200, 90, 40},
                                             {"A Listener", 90, 150, 80},
                                             {"Night Owls", 70, 60, 130},
                                             {"Brass Section", 190, 150, 40},
                                             {"Record Shop", 150, 50, 90}}};

std::string picturePath(size_t author) { return "/pictures/" + std::to_string(author) + ".png"; }

// A square of the author's colour with a lighter disc: enough to tell the
// authors apart in the rows.
std::string picturePNG(const Author& author) {
  const double side = 48;
  const ui::Image image = ui::Image::render({side, side}, 1, [&](ui::DrawContext& ctx) {
    ctx.setFillColor(ui::Color::rgb255(author.red, author.green, author.blue));
    ctx.fillRect({0, 0, side, side});
    ctx.setFillColor(ui::Color::white(1, 0.75));
    ctx.fillEllipse({side * 0.3, side * 0.15, side * 0.4, side * 0.4});
    // Reaches from 28.8 down to 57.6 in a square of 48, so its lower part is cut off at the edge.
    ctx.fillEllipse({side * 0.15, side * 0.6, side * 0.7, side * 0.6});
  });
  return image.pngData();
}

// Newest first, a quarter of an hour apart, in the service's date form.
std::string dateOf(int index) {
  // Index 0 is 23:45 and index 4 is 22:45. Index 95 gives 00:00, the last that stays within the
  // day; beyond it the minutes turn negative.
  const int minutes = (23 * 60 + 45) - index * 15;
  char text[64];
  std::snprintf(text, sizeof text, "Mon Dec 28 %02d:%02d:00 +0000 2026", minutes / 60, minutes % 60);
  return text;
}

Value statusOf(int index, const std::string& web, const std::string& musicAddress) {
  // Ids fall as the index grows, so the newest status has the highest: 1000, then 999.
  const int id = 1000 - index;
  // Six authors against five kinds of status, so a pairing of author and kind comes back only
  // after 30 statuses.
  const size_t author = static_cast<size_t>(index) % kAuthors.size();
  const std::string number = " (" + std::to_string(index + 1) + ")";
  std::string text;
  std::string link;
  switch (index % 5) {
    case 0:
      text = "On air now: the morning show" + number;
      link = "http://" + musicAddress + "/stream.mp3";
      break;
    case 1:
      text = "The story behind our new record" + number;
      link = web + "news/" + std::to_string(id);
      break;
    case 2:
      text = "A quiet evening with an old record" + number;
      break;
    case 3:
      text = "Our track of the week" + number;
      link = "spotify:track:4uLU6hMCjMI75M1A2tKUQC";
      break;
    default:
      text = "Tour dates are out" + number;
      link = web + "tour/" + std::to_string(id);
      break;
  }
  // The base address already ends in a slash, so the one that starts the picture path is dropped.
  Value status = {{"id", id},
                  {"text", text},
                  {"created_at", dateOf(index)},
                  {"user", {{"name", kAuthors[author].name}, {"profile_image_url", web + picturePath(author).substr(1)}}}};
  // Set even without a link, as in case 2, so the list is always there and may be empty.
  status["entities"]["urls"] = Value::array();
  if (!link.empty()) status["entities"]["urls"].push_back({{"url", link}, {"expanded_url", link}});
  if (index % 5 != 4) return status;
  // A retweet: the row shows the inner status's author, date and link.
  Value outer = {{"id", 5000 + index},
                 {"text", "RT " + text},
                 {"created_at", dateOf(index)},
                 {"user", {{"name", kAuthors[(author + 1) % kAuthors.size()].name}}},
                 {"entities", {{"urls", Value::array()}}}};
  outer["retweeted_status"] = status;
  return outer;
}

}  // namespace

void FakeTimeline::serve(test::FakeTwitterService& twitter, const std::string& musicAddress) {
  const std::string web = twitter.http().baseURL();
  // Answers the "news/" and "tour/" links, which have no route of their own.
  twitter.http().fallback([](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& exchange) {
    exchange->reply(200, "<html><body><h1>A page linked from a status</h1></body></html>",
                    {{"Content-Type", "text/html"}});
  });
  for (size_t i = 0; i < kAuthors.size(); ++i) {
    // Rendered once, and copied into the handler, which still needs it after this loop has ended.
    const std::string png = picturePNG(kAuthors[i]);
    twitter.http().route("GET", picturePath(i), [png](const test::FakeHttpRequest&, const auto& exchange) {
      exchange->reply(200, png, {{"Content-Type", "image/png"}});
    });
  }
  // Pages count from 1 and stop once a page's first index reaches kStatuses. The last may be
  // shorter: 50 statuses at 20 a page would give 20, 20 and 10.
  for (int page = 1; (page - 1) * kPageSize < kStatuses; ++page) {
    Value statuses = Value::array();
    for (int i = (page - 1) * kPageSize; i < kStatuses && i < page * kPageSize; ++i)
      statuses.push_back(statusOf(i, web, musicAddress));
    twitter.setPage(page, toJsonText(statuses));
  }
}

}  // namespace yarvo::tools
