/*
 * Compiles ICU patterns and runs them over UTF-8 texts. Each match call converts its text to ICU's
 * UTF-16 form and gets its own matcher from matcherFor, which sets the time limit; the compiled
 * pattern is shared and only read. Found text is converted back to UTF-8.
 */
#include "platform/foundation/RegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <map>
#include <mutex>

#include "platform/foundation/Log.h"

namespace yarvo::platform {

namespace {
// Steps of ICU's match engine, of the order of a millisecond each.
constexpr int32_t kTimeLimit = 1000;
}  // namespace

// Defined here so that the header needs no ICU includes.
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
  // make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<const RegularExpression>(new RegularExpression(std::move(impl)));
}

std::shared_ptr<const RegularExpression> RegularExpression::cached(const std::string& pattern) {
  static std::mutex mutex;
  // Never destroyed, so threads still running at exit can use it.
  static auto* compiled = new std::map<std::string, std::shared_ptr<const RegularExpression>>;
  std::lock_guard lock(mutex);
  auto it = compiled->find(pattern);
  // Compiles under the mutex, so a pattern is compiled once even when threads ask together. A null
  // result is kept too: a bad pattern is logged once and not tried again.
  if (it == compiled->end()) it = compiled->emplace(pattern, compile(pattern)).first;
  return it->second;
}

RegularExpression::RegularExpression(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defaulted here, where Impl is complete, because unique_ptr needs that to delete it.
RegularExpression::~RegularExpression() = default;

namespace {

// A matcher over the text, under the time limit; null when ICU refuses.
std::unique_ptr<icu::RegexMatcher> matcherFor(const icu::RegexPattern& pattern, const icu::UnicodeString& input) {
  UErrorCode status = U_ZERO_ERROR;
  // The matcher refers to input without copying it, so the caller's string must outlive the
  // matcher.
  std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(input, status));
  if (U_FAILURE(status)) return nullptr;
  matcher->setTimeLimit(kTimeLimit, status);
  return U_FAILURE(status) ? nullptr : std::move(matcher);
}

icu::UnicodeString unicodeOf(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

std::vector<std::string> RegularExpression::allMatches(std::string_view text) const {
  std::vector<std::string> found;
  const icu::UnicodeString input = unicodeOf(text);
  auto matcher = matcherFor(*m_impl->pattern, input);
  if (!matcher) return found;
  UErrorCode status = U_ZERO_ERROR;
  while (matcher->find(status) && U_SUCCESS(status)) {
    std::string match;
    matcher->group(status).toUTF8String(match);
    if (U_FAILURE(status)) break;
    found.push_back(std::move(match));
  }
  // Running out of time ends the loop like the last match does; only status tells them apart. The
  // matches found before it are still returned.
  if (status == U_REGEX_TIME_OUT) logLine("Regular expression stopped at its time limit");
  return found;
}

bool RegularExpression::matches(std::string_view text) const {
  const icu::UnicodeString input = unicodeOf(text);
  auto matcher = matcherFor(*m_impl->pattern, input);
  UErrorCode status = U_ZERO_ERROR;
  // A search that runs out of time counts as no match and is not logged.
  return matcher && matcher->find(status) && U_SUCCESS(status);
}

std::optional<std::string> RegularExpression::firstCapture(std::string_view text, int group) const {
  const icu::UnicodeString input = unicodeOf(text);
  auto matcher = matcherFor(*m_impl->pattern, input);
  UErrorCode status = U_ZERO_ERROR;
  // groupCount leaves out group 0: for "(a)(b)" it is 2, and groups 0, 1 and 2 are accepted.
  if (!matcher || group < 0 || group > matcher->groupCount()) return std::nullopt;
  if (!matcher->find(status) || U_FAILURE(status)) return std::nullopt;
  std::string capture;
  // For "(a)|b" on the text "b", group 1 took no part, so the capture is empty but present.
  matcher->group(group, status).toUTF8String(capture);
  if (U_FAILURE(status)) return std::nullopt;
  return capture;
}

}  // namespace yarvo::platform
