#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "social/LinkDataTwitter.h"

namespace yarvo {

// Turns the status objects of a Twitter reply into tweet records: a
// retweet is read from its inner status (author, date, id and link), the
// first entity link is the record's link ("expanded_url", else "url"), and
// "created_at" is read in Twitter's English form whatever the device's
// language. Elements that are not dictionaries, or have no text, are
// skipped. Any thread.
class TwitterStatusParser final {
 public:
  static constexpr const char* kDateFormat = "EEE MMM dd HH:mm:ss ZZZ yyy";

  struct Parsed {
    std::shared_ptr<LinkDataTwitter> record;
    // The status named a link (its text may still be no valid URL, which
    // leaves the record's link empty).
    bool linked = false;
  };

  // The records in order.
  static std::vector<Parsed> parseStatuses(const Value& statuses);
  // No record for a skipped element.
  static Parsed parseStatus(const Value& status);

  // Seconds since 1970 of a "created_at" text, when the whole text parses.
  static std::optional<double> parseDate(const std::string& text);
};

}  // namespace yarvo
