#include "browse/YVCollation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>

namespace yarvo {

namespace {

std::unique_ptr<icu::Collator> makeCollator(uint32_t options, const std::string& localeId) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = localeId.empty() ? icu::Locale::getDefault() : icu::Locale(localeId.c_str());
  // The C locale of a process without a language setting ("en_US_POSIX")
  // orders all capitals before all small letters, whatever the options ask:
  // it falls back to the root order like an unknown locale.
  if (std::strcmp(locale.getVariant(), "POSIX") == 0) locale = icu::Locale::getRoot();
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status) || !collator) {
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return nullptr;
  }
  const bool ignoreCase = options & YVCompareOptions::CaseInsensitive;
  const bool ignoreDiacritics = options & YVCompareOptions::DiacriticInsensitive;
  // Collation levels: primary (base letters), secondary (diacritics),
  // tertiary (case). Ignoring diacritics but not case needs the separate
  // case level on top of the primary one.
  UColAttributeValue strength = UCOL_TERTIARY;
  if (ignoreDiacritics) {
    strength = UCOL_PRIMARY;
  } else if (ignoreCase) {
    strength = UCOL_SECONDARY;
  }
  if (ignoreDiacritics && !ignoreCase) collator->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
  // Forced ordering: the levels above decide first; only texts equal there
  // are ordered by the remaining levels, down to the code points.
  if (options & YVCompareOptions::ForcedOrdering) strength = UCOL_IDENTICAL;
  collator->setAttribute(UCOL_STRENGTH, strength, status);
  collator->setAttribute(UCOL_NUMERIC_COLLATION, (options & YVCompareOptions::Numeric) ? UCOL_ON : UCOL_OFF, status);
  return collator;
}

int compareWith(const icu::Collator* collator, std::string_view a, std::string_view b) {
  if (!collator) return a.compare(b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                   icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return a.compare(b);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace

YVCollation::YVCollation(uint32_t options, const std::string& localeId)
    : m_options(options), m_collator(makeCollator(options, localeId)) {
  if (options & YVCompareOptions::ForcedOrdering) {
    m_unforced = makeCollator(options & ~YVCompareOptions::ForcedOrdering, localeId);
  }
}

YVCollation::~YVCollation() = default;

int YVCollation::compare(std::string_view a, std::string_view b) const { return compareWith(m_collator.get(), a, b); }

int YVCollation::compareUnforced(std::string_view a, std::string_view b) const {
  return compareWith(m_unforced ? m_unforced.get() : m_collator.get(), a, b);
}

void YVCollation::appendSortKey(std::string_view text, std::string& out) const {
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  if (!m_collator) {
    // Without collation data: the bytes with zeros removed, then the end mark.
    for (char c : text) {
      if (c != '\0') out.push_back(c);
    }
    out.push_back('\0');
    return;
  }
  const size_t start = out.size();
  int32_t capacity = std::max<int32_t>(64, unicode.length() * 4 + 16);
  for (;;) {
    out.resize(start + static_cast<size_t>(capacity));
    const int32_t length = m_collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(out.data() + start), capacity);
    if (length <= 0) {
      out.resize(start);
      out.push_back('\0');
      return;
    }
    if (length <= capacity) {
      // The length counts ICU's terminating zero byte, which is our end mark.
      out.resize(start + static_cast<size_t>(length));
      return;
    }
    capacity = length;
  }
}

}  // namespace yarvo
