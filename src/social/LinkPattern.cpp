#include "social/LinkPattern.h"

#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Text.h"

namespace yarvo {

namespace {

// The rest of a link is one repeated class (the slash among the others), so
// that matching stays linear in the text.
const std::string kPattern =
    R"((yarvo://|yarvo:|vuzo://|vuzo:)?(https?://|napster://|spotify:|spotify://|spotifyradio:|spotifyradio://|youtube://))"
    R"([a-zA-Z0-9\-.]+[a-zA-Z0-9\-._?,'+&%$=~*!():@\\/]*)";

const platform::RegularExpression* compiled() {
  static const auto expression = platform::RegularExpression::compile(kPattern);
  return expression.get();
}

// The first bytes of the text, cut at a character boundary.
std::string_view bounded(std::string_view text) {
  if (text.size() <= LinkPattern::kMaxText) return text;
  size_t end = LinkPattern::kMaxText;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

const std::string& LinkPattern::pattern() { return kPattern; }

const std::vector<std::string>& LinkPattern::prefixes() {
  static const std::vector<std::string> all = {"yarvo://", "yarvo:", "vuzo://", "vuzo:"};
  return all;
}

std::string LinkPattern::withoutPrefix(const std::string& link) {
  const std::string lower = platform::toLowerAscii(link);
  for (const auto& prefix : prefixes()) {
    if (lower.starts_with(prefix)) return link.substr(prefix.size());
  }
  return link;
}

std::vector<std::string> LinkPattern::findLinks(std::string_view text) {
  const auto* expression = compiled();
  return expression ? expression->allMatches(bounded(text)) : std::vector<std::string>{};
}

std::optional<std::string> LinkPattern::firstLink(std::string_view text) {
  auto links = findLinks(text);
  if (links.empty()) return std::nullopt;
  return links.front();
}

}  // namespace yarvo
