/*
 * Reads loosely typed JSON values without throwing on a missing entry or an unexpected type: a
 * lookup finds the entry, then a type check or conversion decides the answer. Functions that
 * return a pointer give one into the container they were passed, so it is not owned and must not
 * be used after that container changes or goes away. Conversions are lenient, taking numbers from
 * text and text from numbers. A second group of functions parses a tab-separated section format
 * into the same kind of dictionary and hashes text to hex.
 */
#include "platform/foundation/ValueAccess.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/foundation/Sha1.h"

namespace yarvo {

namespace {

const Value* lookup(const Value& dict, std::string_view key) {
  if (!dict.is_object()) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &*it;
}

Value* lookup(Value& dict, std::string_view key) {
  if (!dict.is_object()) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &*it;
}

// Clamps before the cast, because converting a floating value outside the target range is
// undefined in C++. 3000000000 gives 2147483647, and NaN gives 0.
int32_t saturate(long double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<long double>(INT32_MAX)) return INT32_MAX;
  if (v <= static_cast<long double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Uses Unicode case folding rather than ASCII lowering, so "Straße" equals "STRASSE".
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  const auto ua = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
  const auto ub = icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
  return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

}  // namespace

// Null gives nothing, while an empty text gives an empty text. Booleans read as "1" and "0", and
// dictionaries and arrays as their JSON text.
std::optional<std::string> descriptionOf(const Value& value) {
  switch (value.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
      return std::nullopt;
    case Value::value_t::string:
      return value.get<std::string>();
    case Value::value_t::boolean:
      return std::string(value.get<bool>() ? "1" : "0");
    case Value::value_t::number_integer:
      return std::to_string(value.get<int64_t>());
    case Value::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>());
    case Value::value_t::number_float: {
      // Whole reals read as integers ("5", not "5.0" or "1e+12").
      const double d = value.get<double>();
      // The size limit keeps the cast to int64 in range. Larger, fractional and non-finite values
      // go to to_chars, which writes the shortest text that reads back as the same number, such as
      // "2.5".
      if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0) {
        return std::to_string(static_cast<int64_t>(d));
      }
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, value.get<double>());
      return std::string(buf, res.ptr);
    }
    default:
      return toJsonText(value);
  }
}

// Reads white space, one optional sign and then digits, and ignores whatever follows: " -12abc"
// gives -12, "3.9" gives 3 and "abc" gives 0.
int32_t leadingInt32(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long double v = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any = true;
    // Growth stops far beyond the int32 range, so a very long run of digits still saturates with
    // the right sign.
    if (v < 1e12L) v = v * 10 + (text[i] - '0');
  }
  if (!any) return 0;
  return saturate(negative ? -v : v);
}

int32_t int32Of(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return leadingInt32(value.get_ref<const std::string&>());
    case Value::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    case Value::value_t::number_integer:
      return saturate(static_cast<long double>(value.get<int64_t>()));
    case Value::value_t::number_unsigned:
      return saturate(static_cast<long double>(value.get<uint64_t>()));
    case Value::value_t::number_float:
      return saturate(static_cast<long double>(value.get<double>()));
    default:
      return 0;
  }
}

bool boolOf(const Value* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  // Compared as a real number, so 0.3 is true here although int32Of turns it into 0.
  if (value->is_number()) return value->get<double>() != 0.0;
  if (value->is_string()) {
    const auto& s = value->get_ref<const std::string&>();
    const auto t = trimBlanks(s);
    // The first letter alone decides, so "yes", "True" and "t" are all true. Other texts are true
    // only when they start with a number other than zero: "1" is, "no" and "0" are not.
    if (!t.empty() && (t[0] == 'Y' || t[0] == 'y' || t[0] == 'T' || t[0] == 't')) return true;
    return leadingInt32(s) != 0;
  }
  return false;
}

const Value* nonNullObjextForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  return v && !v->is_null() ? v : nullptr;
}

Value* nonNullObjextForKey(Value& dict, std::string_view key) {
  Value* v = lookup(dict, key);
  return v && !v->is_null() ? v : nullptr;
}

// An absent key and a null entry both give nothing; a nested dictionary comes back as JSON text.
std::optional<std::string> stringForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  return v ? descriptionOf(*v) : std::nullopt;
}

const Value* numForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  return v && (v->is_number() || v->is_boolean()) ? v : nullptr;
}

// Numbers come back unchanged, so 2.5 stays 2.5. Text is converted: "7 days" gives 7, and text
// without leading digits gives 0 rather than nothing.
std::optional<Value> intNumForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  if (!v) return std::nullopt;
  if (v->is_number() || v->is_boolean()) return *v;
  if (v->is_string()) return Value(leadingInt32(v->get_ref<const std::string&>()));
  return std::nullopt;
}

// Answers 0 for an absent key as well as for a stored zero; a caller that must tell them apart
// needs one of the pointer lookups.
int32_t intForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  return v ? int32Of(*v) : 0;
}

const Value* numericalForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  return v && (v->is_number() || v->is_boolean() || v->is_string()) ? v : nullptr;
}

const Value* dictionaryForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  return v && v->is_object() ? v : nullptr;
}

Value* dictionaryForKey(Value& dict, std::string_view key) {
  Value* v = lookup(dict, key);
  return v && v->is_object() ? v : nullptr;
}

const Value* arrayForKey(const Value& dict, std::string_view key) {
  const Value* v = lookup(dict, key);
  return v && v->is_array() ? v : nullptr;
}

Value* arrayForKey(Value& dict, std::string_view key) {
  Value* v = lookup(dict, key);
  return v && v->is_array() ? v : nullptr;
}

const Value* objectForCaseInsensitiveKey(const Value& dict, std::string_view key) {
  // An array can be iterated too, but asking its iterator for a key throws.
  if (!dict.is_object()) return nullptr;
  for (auto it = dict.begin(); it != dict.end(); ++it) {
    // The first match in insertion order wins when keys differ only in case.
    if (equalIgnoringCase(it.key(), key)) return &*it;
  }
  return nullptr;
}

const Value* nonNullObjextForCaseInsensitiveKey(const Value& dict, std::string_view key) {
  const Value* v = objectForCaseInsensitiveKey(dict, key);
  return v && !v->is_null() ? v : nullptr;
}

std::optional<std::string> stringForCaseInsensitiveKey(const Value& dict, std::string_view key) {
  const Value* v = objectForCaseInsensitiveKey(dict, key);
  return v ? descriptionOf(*v) : std::nullopt;
}

const Value* nonNullObjextAtIndex(const Value& array, size_t index) {
  if (!array.is_array() || index >= array.size()) return nullptr;
  const Value& v = array[index];
  return v.is_null() ? nullptr : &v;
}

const Value* dictionaryAtIndex(const Value& array, size_t index) {
  if (!array.is_array() || index >= array.size()) return nullptr;
  const Value& v = array[index];
  return v.is_object() ? &v : nullptr;
}

Value* dictionaryAtIndex(Value& array, size_t index) {
  // The bounds check matters doubly on a mutable array, where indexing past the end would fill it
  // up with nulls.
  if (!array.is_array() || index >= array.size()) return nullptr;
  Value& v = array[index];
  return v.is_object() ? &v : nullptr;
}

// An unindented line opens a section, and an indented line holds a key, a tab and a value. The
// line "en" followed by an indented "greeting", tab, "Hello # note" gives {"en": {"greeting":
// "Hello"}}. Returns nothing when no section has an entry.
std::optional<Value> dictionaryFromTabSeparatedText(std::string_view text) {
  Value result = Value::object();
  Value section = Value::object();
  std::optional<std::string> sectionName;
  auto closeSection = [&] {
    // Sections without entries are left out, and a section name that occurs again replaces the
    // earlier section instead of merging with it.
    if (sectionName && !section.empty()) result[*sectionName] = section;
  };

  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;

    // The comment is cut before trimming, so a line holding only a comment counts as blank. A "#"
    // inside a value ends the value too.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (line[0] == ' ' || line[0] == '\t') {
      const auto tab = trimmed.find('\t');
      // Split at the first tab only, so later tabs stay in the value. Indented lines without a
      // tab, or before the first section, are ignored.
      if (tab != std::string_view::npos && sectionName) {
        section[std::string(trimmed.substr(0, tab))] = std::string(trimmed.substr(tab + 1));
      }
    } else {
      closeSection();
      section = Value::object();
      sectionName = std::string(trimmed);
    }
    if (end == text.size()) break;
  }
  // The last section has no following header to close it.
  closeSection();
  if (result.empty()) return std::nullopt;
  return result;
}

// A file that cannot be opened gives nothing, the same answer as one without entries.
std::optional<Value> dictionaryFromTabSeparatedFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return dictionaryFromTabSeparatedText(buffer.str());
}

std::string getSHA1Hash(std::string_view text) {
  // Only the bytes before the first zero byte are hashed, as if the text were a C string.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  const auto digest = platform::sha1(text);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(40);
  for (uint8_t b : digest) {
    // High half first, so each byte gives two lower-case digits (0x0f becomes "0f") and the text
    // is 40 characters long.
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 0xF]);
  }
  return out;
}

}  // namespace yarvo
