/*
 * Gives each tweet link a random tag on construction and builds its log and origin texts, both of
 * which take the sent date from dateText.
 */
#include "social/LinkDataTwitter.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <random>

#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

int32_t randomTag() {
  // Each thread seeds its own generator once, so no lock is needed. The default range is 0 to
  // 2147483647, so tags are never negative, but two can coincide.
  static thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int32_t>()(generator);
}

}  // namespace

LinkDataTwitter::LinkDataTwitter() { setTheId(Value(randomTag())); }

std::string LinkDataTwitter::dateText() const {
  if (!m_dateSent) return "none";
  std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
      icu::DateFormat::kMediumRelative, icu::DateFormat::kShort, icu::Locale::getDefault()));
  if (!format) return "none";
  icu::UnicodeString text;
  // ICU counts dates in milliseconds, so 1.5 seconds is passed as 1500.
  format->format(*m_dateSent * 1000.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string LinkDataTwitter::description() const {
  return "{LinkDataTwitter: theId= " + descriptionOf(theId()).value_or("none") +
         ", twitterId= " + m_twitterId.value_or("none") + ", dateSent= " + dateText() +
         ", message= " + m_message.value_or("none") + ", author= " + m_author.value_or("none") +
         ", authorPicture= " + describe(m_authorPicture) + ", " + fieldsDescription() + "}";
}

std::string LinkDataTwitter::getOrigin() const {
  return "Tweet: " + m_author.value_or("none") + ", " + dateText();
}

}  // namespace yarvo
