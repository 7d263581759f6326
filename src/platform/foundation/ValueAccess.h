#pragma once

// Typed, null-safe reading of server replies. A JSON null and a value of the
// wrong kind read as nothing (nullptr, std::nullopt or 0), so a reply with a
// missing or malformed field degrades to an empty text or a zero.
// Pointers returned point into the argument and live as long as it does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace yarvo {

// Dictionary accessors; a non-dictionary argument answers nothing.
const Value* nonNullObjextForKey(const Value& dict, std::string_view key);
Value* nonNullObjextForKey(Value& dict, std::string_view key);
// Absent and null: nothing; a text: itself; a boolean "1"/"0"; a number its
// shortest decimal text; a dictionary or array its JSON text.
std::optional<std::string> stringForKey(const Value& dict, std::string_view key);
const Value* numForKey(const Value& dict, std::string_view key);
// A number: itself; a text: a new integer number of its leading decimal.
std::optional<Value> intNumForKey(const Value& dict, std::string_view key);
// A number or a text: its 32-bit value (texts read as a leading decimal
// integer, saturating at the 32-bit bounds); anything else 0.
int32_t intForKey(const Value& dict, std::string_view key);
// A number or a text, unchanged.
const Value* numericalForKey(const Value& dict, std::string_view key);
const Value* dictionaryForKey(const Value& dict, std::string_view key);
Value* dictionaryForKey(Value& dict, std::string_view key);
const Value* arrayForKey(const Value& dict, std::string_view key);
Value* arrayForKey(Value& dict, std::string_view key);

// Case-insensitive lookups: the first key in enumeration order that equals
// the argument ignoring case (an exact-case match is not preferred).
const Value* objectForCaseInsensitiveKey(const Value& dict, std::string_view key);
const Value* nonNullObjextForCaseInsensitiveKey(const Value& dict, std::string_view key);
std::optional<std::string> stringForCaseInsensitiveKey(const Value& dict, std::string_view key);

// Array accessors; an index at or past the count answers nothing.
const Value* nonNullObjextAtIndex(const Value& array, size_t index);
const Value* dictionaryAtIndex(const Value& array, size_t index);
Value* dictionaryAtIndex(Value& array, size_t index);

// The description text of a scalar value as the accessors give it
// (booleans "1"/"0", reals in shortest form); nothing for null.
std::optional<std::string> descriptionOf(const Value& value);
// Leading decimal integer of a text (after blanks, optional sign), saturated
// to 32 bits; 0 when there is none.
int32_t leadingInt32(std::string_view text);
// The 32-bit value of a number or text, as intForKey reads it.
int32_t int32Of(const Value& value);
// Boolean reading of a stored setting: numbers by value, texts by their
// leading integer ("1" true, "0" false), "yes"/"true" true; anything else false.
bool boolOf(const Value* value);

// Reads the tab-separated sections file (the format of "strings.txt"):
// a dictionary of section name to a dictionary of entry key to text, or
// nothing when no section holds an entry or the file cannot be read.
std::optional<Value> dictionaryFromTabSeparatedFile(const std::string& path);
std::optional<Value> dictionaryFromTabSeparatedText(std::string_view text);

// 40 lower-case hex digits of the SHA-1 of the text's bytes up to the first NUL.
std::string getSHA1Hash(std::string_view text);

}  // namespace yarvo
