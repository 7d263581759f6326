/*
 * Reads decoded Twitter JSON into tweet records, without keeping any state between calls.
 * parseStatuses passes each array element to parseStatus and keeps those that gave a record.
 * parseStatus first settles which dictionary to read, the status or its inner retweet, then takes
 * link, date, id and author from that one. A missing or malformed optional field leaves its part
 * of the record unset instead of dropping the tweet.
 */
#include "social/TwitterStatusParser.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

// The text form of a scalar (a number becomes its decimal text).
std::optional<std::string> textForm(const Value& dict, const char* key) {
  // A missing or null key gives nothing, so callers can tell it from an empty text.
  const Value* value = nonNullObjextForKey(dict, key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number_integer()) return std::to_string(value->get<long long>());
  if (value->is_number_unsigned()) return std::to_string(value->get<unsigned long long>());
  return descriptionOf(*value);
}

// The link text of the status's first entity link.
std::optional<std::string> firstLink(const Value& status) {
  const Value* entities = dictionaryForKey(status, "entities");
  const Value* urls = entities ? arrayForKey(*entities, "urls") : nullptr;
  if (!urls || urls->empty()) return std::nullopt;
  if (urls->size() > 1) {
    platform::logLine("Found more than one link, only first one is handled; here are all of them: " +
                      toJsonText(*urls));
  }
  const Value* first = dictionaryAtIndex(*urls, 0);
  if (!first) return std::nullopt;
  // An empty "expanded_url" counts as missing and falls through to "url".
  if (auto expanded = stringForKey(*first, "expanded_url"); expanded && !expanded->empty()) return expanded;
  return stringForKey(*first, "url");
}

}  // namespace

// The fixed en_US locale is needed because day and month names are parsed as words. For example,
// "Thu Jan 01 00:01:00 +0000 1970" parses to 60000 milliseconds and returns 60.
std::optional<double> TwitterStatusParser::parseDate(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString(kDateFormat), icu::Locale("en_US"), status);
  if (U_FAILURE(status)) return std::nullopt;
  format.setLenient(true);
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
  icu::ParsePosition position(0);
  const UDate date = format.parse(input, position);
  // ICU can stop early and still report a date, so the end position is compared with the length to
  // refuse trailing text.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return date / 1000.0;
}

TwitterStatusParser::Parsed TwitterStatusParser::parseStatus(const Value& element) {
  if (!element.is_object()) {
    platform::logLine("Not a dictionary: " + toJsonText(element));
    return {};
  }
  // The outer text is required even for a retweet whose inner status has its own.
  const auto text = stringForKey(element, "text");
  if (!text) return {};
  Parsed parsed;
  auto record = std::make_shared<LinkDataTwitter>();
  record->setMessage(*text);
  // Every later read goes through source. It moves to the inner status only when that has a text,
  // so the message and the other fields come from the same status.
  const Value* source = &element;
  if (const Value* retweet = dictionaryForKey(element, "retweeted_status")) {
    if (auto inner = stringForKey(*retweet, "text")) {
      record->setMessage(*inner);
      source = retweet;
    }
  }
  if (auto link = firstLink(*source)) {
    record->setContentUrl(platform::net::URL::parse(*link));
    parsed.linked = true;
  }
  if (auto created = textForm(*source, "created_at")) {
    if (auto date = parseDate(*created)) {
      record->setDateSent(*date);
    } else {
      // An unreadable date is logged and the record is kept without one.
      platform::logLine("Error parsing twitter date '" + *created + "': not in the form " + kDateFormat);
    }
  }
  // Since this follows source, two retweets of one status carry the same id.
  record->setTwitterId(textForm(*source, "id"));
  if (const Value* user = dictionaryForKey(*source, "user")) {
    record->setAuthor(textForm(*user, "name"));
    if (auto picture = textForm(*user, "profile_image_url")) record->setAuthorPicture(platform::net::URL::parse(*picture));
  }
  parsed.record = std::move(record);
  return parsed;
}

// A reply that is not an array, such as an error object, gives an empty list.
std::vector<TwitterStatusParser::Parsed> TwitterStatusParser::parseStatuses(const Value& statuses) {
  std::vector<Parsed> records;
  if (!statuses.is_array()) return records;
  for (const Value& element : statuses)
    if (auto parsed = parseStatus(element); parsed.record) records.push_back(std::move(parsed));
  return records;
}

}  // namespace yarvo
