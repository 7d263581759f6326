#pragma once

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace yarvo {

// Text comparison options of the list models, as bit values.
namespace YVCompareOptions {
inline constexpr uint32_t CaseInsensitive = 1;
inline constexpr uint32_t Numeric = 64;  // "9" before "10"
inline constexpr uint32_t DiacriticInsensitive = 128;
// Texts equal under the other options are still put in one fixed order.
inline constexpr uint32_t ForcedOrdering = 512;
// Lists with their own query, and lists made from a master.
inline constexpr uint32_t OwnQuery = ForcedOrdering | DiacriticInsensitive | Numeric | CaseInsensitive;  // 705
inline constexpr uint32_t FromMaster = DiacriticInsensitive | CaseInsensitive;                           // 129
}  // namespace YVCompareOptions

// Locale-aware comparison of UTF-8 texts under the option bits above, and
// the binary sort keys that order texts the same way when compared byte by
// byte. Other option bits are ignored. Invalid UTF-8 compares as if each bad
// sequence were U+FFFD. Immutable after construction: any thread may use it.
class YVCollation final {
 public:
  // localeId is an ICU locale ("de", "sv_SE"); empty takes the default
  // locale of the process. An unknown locale falls back to the root order.
  explicit YVCollation(uint32_t options, const std::string& localeId = {});
  ~YVCollation();
  YVCollation(const YVCollation&) = delete;
  YVCollation& operator=(const YVCollation&) = delete;

  uint32_t options() const { return m_options; }

  // Negative, zero or positive as a sorts before, with or after b.
  int compare(std::string_view a, std::string_view b) const;
  // The same without the forced-ordering bit: texts equal under the other
  // options compare equal. Section finding uses it, so that "a" falls under
  // the title "A" however case orders the two.
  int compareUnforced(std::string_view a, std::string_view b) const;

  // Appends the text's sort key to out: bytes without any zero byte,
  // followed by one zero byte, so keys of several texts appended one after
  // another still compare field by field.
  void appendSortKey(std::string_view text, std::string& out) const;

 private:
  uint32_t m_options;
  std::unique_ptr<icu::Collator> m_collator;  // null only if ICU has no data
  // Set only with the forced-ordering bit; otherwise m_collator serves.
  std::unique_ptr<icu::Collator> m_unforced;
};

}  // namespace yarvo
