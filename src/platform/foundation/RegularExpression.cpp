#include "platform/foundation/RegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "platform/foundation/Log.h"

namespace yarvo::platform {

namespace {
// Steps of ICU's match engine, of the order of a millisecond each.
constexpr int32_t kTimeLimit = 1000;
}  // namespace

struct RegularExpression::Impl {
  std::unique_ptr<icu::RegexPattern> pattern;
};

std::shared_ptr<const RegularExpression> RegularExpression::compile(const std::string& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  auto impl = std::make_unique<Impl>();
  impl->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
  if (U_FAILURE(status) || !impl->pattern) {
    logLine(std::string("Regular expression does not compile: ") + u_errorName(status));
    return nullptr;
  }
  return std::shared_ptr<const RegularExpression>(new RegularExpression(std::move(impl)));
}

RegularExpression::RegularExpression(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

RegularExpression::~RegularExpression() = default;

std::vector<std::string> RegularExpression::allMatches(std::string_view text) const {
  std::vector<std::string> found;
  const icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(m_impl->pattern->matcher(input, status));
  if (U_FAILURE(status)) return found;
  matcher->setTimeLimit(kTimeLimit, status);
  while (matcher->find(status) && U_SUCCESS(status)) {
    std::string match;
    matcher->group(status).toUTF8String(match);
    if (U_FAILURE(status)) break;
    found.push_back(std::move(match));
  }
  if (status == U_REGEX_TIME_OUT) logLine("Regular expression stopped at its time limit");
  return found;
}

bool RegularExpression::matches(std::string_view text) const {
  const icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(m_impl->pattern->matcher(input, status));
  if (U_FAILURE(status)) return false;
  matcher->setTimeLimit(kTimeLimit, status);
  return matcher->find(status) && U_SUCCESS(status);
}

}  // namespace yarvo::platform
