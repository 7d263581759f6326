/*
 * Checks lenient, typed lookups in JSON values, a SHA-1 helper and a parser for tab-separated
 * text. The lookups by key mostly read one constant reply that holds a value of each kind, and the
 * expected answers stand in a table. A missing key, an index past the end or a value of the wrong
 * kind gives a null pointer, an empty optional or zero. The parser turns text into sections of
 * entries and answers nothing when no entry is found.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/foundation/ValueAccess.h"

namespace yarvo {
namespace {

// One reply holding every kind of value the accessors meet.
const Value kReply = parseJson(R"({
  "text": "hello", "digits": "42abc", "letters": "abc", "int": 7, "real": 2.5,
  "yes": true, "null": null, "dict": {"a": 1}, "array": [1, 2],
  "huge": "99999999999", "tiny": "-99999999999", "bigNumber": 1e12, "spaced": "  -12"
})");

struct Case {
  const char* key;
  std::optional<std::string> string;  // stringForKey
  // Zero also stands for a missing or unreadable value, so it does not tell whether the key was
  // there.
  int32_t integer;                    // intForKey
  bool isNum;                         // numForKey answers
  bool isNumerical;                   // numericalForKey answers
};

TEST(ValueAccess, AccessorsPerValueKind) {
  const Case cases[] = {
      {"text", "hello", 0, false, true},
      {"digits", "42abc", 42, false, true},
      {"letters", "abc", 0, false, true},
      {"int", "7", 7, true, true},
      {"real", "2.5", 2, true, true},
      {"yes", "1", 1, true, true},
      {"null", std::nullopt, 0, false, false},
      {"absent", std::nullopt, 0, false, false},
      {"dict", R"({"a":1})", 0, false, false},
      {"huge", "99999999999", INT32_MAX, false, true},
      {"tiny", "-99999999999", INT32_MIN, false, true},
      {"bigNumber", "1000000000000", INT32_MAX, true, true},
      {"spaced", "  -12", -12, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(stringForKey(kReply, c.key), c.string);
    // A text is read up to its first non-digit, after leading white space: "42abc" gives 42. A
    // fraction is cut off, 2.5 to 2. Values beyond 32 bits stop at the limit, so 99999999999 gives
    // INT32_MAX.
    EXPECT_EQ(intForKey(kReply, c.key), c.integer);
    EXPECT_EQ(numForKey(kReply, c.key) != nullptr, c.isNum);
    // Numbers and booleans satisfy both accessors. A text satisfies only this one, even "abc": its
    // content is not checked.
    EXPECT_EQ(numericalForKey(kReply, c.key) != nullptr, c.isNumerical);
  }
  // numericalForKey hands a text back unchanged, not converted.
  ASSERT_NE(numericalForKey(kReply, "digits"), nullptr);
  EXPECT_TRUE(numericalForKey(kReply, "digits")->is_string());
  EXPECT_EQ(intNumForKey(kReply, "digits"), Value(42));
  // A text is turned into an integer, but a value that is already a number keeps its fraction.
  EXPECT_EQ(intNumForKey(kReply, "real"), Value(2.5));
  EXPECT_FALSE(intNumForKey(kReply, "dict").has_value());
}

TEST(ValueAccess, ContainersAndNullAreTypedLookups) {
  EXPECT_NE(dictionaryForKey(kReply, "dict"), nullptr);
  EXPECT_EQ(dictionaryForKey(kReply, "array"), nullptr);
  EXPECT_NE(arrayForKey(kReply, "array"), nullptr);
  EXPECT_EQ(arrayForKey(kReply, "dict"), nullptr);
  // The key is there, but its null counts as nothing.
  EXPECT_EQ(nonNullObjextForKey(kReply, "null"), nullptr);
  EXPECT_NE(nonNullObjextForKey(kReply, "int"), nullptr);
  // A non-dictionary argument answers nothing rather than failing.
  EXPECT_EQ(stringForKey(Value::array({1}), "x"), std::nullopt);
  EXPECT_EQ(intForKey(Value("text"), "x"), 0);
}

TEST(ValueAccess, ArrayIndexAtOrPastCountIsNothing) {
  const Value array = parseJson(R"([{"a":1}, null, "x"])");
  EXPECT_NE(dictionaryAtIndex(array, 0), nullptr);
  // Index 2 exists but holds a text; index 3 equals the count and is the first one outside.
  EXPECT_EQ(dictionaryAtIndex(array, 2), nullptr);
  EXPECT_EQ(dictionaryAtIndex(array, 3), nullptr);
  EXPECT_EQ(nonNullObjextAtIndex(array, 1), nullptr);
  EXPECT_NE(nonNullObjextAtIndex(array, 2), nullptr);
  EXPECT_EQ(nonNullObjextAtIndex(array, 3), nullptr);
}

TEST(ValueAccess, CaseInsensitiveLookupTakesFirstMatchInOrder) {
  const Value dict = parseJson(R"({"Name": "first", "name": "exact", "Nil": null, "ÄRGER": "umlaut"})");
  // The second key matches exactly, yet the first wins: an exact match gets no preference.
  EXPECT_EQ(stringForCaseInsensitiveKey(dict, "name"), "first");
  ASSERT_NE(objectForCaseInsensitiveKey(dict, "nil"), nullptr);
  // A stored null is found here, unlike a missing key, which gives a null pointer. The nonNull
  // lookup below treats both alike.
  EXPECT_TRUE(objectForCaseInsensitiveKey(dict, "nil")->is_null());
  EXPECT_EQ(nonNullObjextForCaseInsensitiveKey(dict, "NIL"), nullptr);
  // Case is ignored beyond ASCII too.
  EXPECT_EQ(stringForCaseInsensitiveKey(dict, "ärger"), "umlaut");
  EXPECT_EQ(objectForCaseInsensitiveKey(dict, "missing"), nullptr);
}

TEST(ValueAccess, Sha1Vectors) {
  EXPECT_EQ(getSHA1Hash(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(getSHA1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(getSHA1Hash("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // Bytes after a NUL are not part of the text.
  EXPECT_EQ(getSHA1Hash(std::string("abc\0def", 7)), getSHA1Hash("abc"));
}

TEST(TabSeparatedFile, SectionsEntriesAndComments) {
  // A line that begins with a tab or spaces is an entry of the section above it; one that begins
  // with text names a section. A hash starts a comment.
  const std::string text =
      "\tORPHAN\tdropped before any section\n"
      "# a comment line\n"
      "GREETING # the section named before the hash\n"
      "\tEN\tHello\n"
      "\tDE\tHallo # comment after the value\n"
      "\tFR\tSalut\tà tous\n"
      "    \n"
      "\tNOTAB\n"
      "EMPTY\n"
      "FAREWELL\n"
      "\tEN\tBye\n"
      "GREETING\n"
      "  EN\tHi again\n";
  const auto parsed = dictionaryFromTabSeparatedText(text);
  ASSERT_TRUE(parsed.has_value());
  // GREETING and FAREWELL remain. EMPTY has no entry, and the line before the first section has
  // nowhere to go.
  EXPECT_EQ(parsed->size(), 2u);
  EXPECT_FALSE(parsed->contains("EMPTY"));
  // A later section of the same name replaces the earlier one.
  EXPECT_EQ((*parsed)["GREETING"], parseJson(R"({"EN": "Hi again"})"));
  EXPECT_EQ((*parsed)["FAREWELL"]["EN"], "Bye");

  // Parsed on its own, because in the text above the last GREETING hides what the first one held.
  const auto first = dictionaryFromTabSeparatedText(
      "GREETING\n\tEN\tHello\n\tDE\tHallo # comment\n\tFR\tSalut\tà tous\n\tEN\tHello twice\n");
  ASSERT_TRUE(first.has_value());
  // The space before the hash is dropped along with the comment.
  EXPECT_EQ((*first)["GREETING"]["DE"], "Hallo");
  // The first tab after the key ends the key; later ones belong to the value.
  EXPECT_EQ((*first)["GREETING"]["FR"], "Salut\tà tous");
  // Within one section a repeated key keeps its last value.
  EXPECT_EQ((*first)["GREETING"]["EN"], "Hello twice");
}

TEST(TabSeparatedFile, NothingWhenNoSectionHoldsAnEntry) {
  // Sections without entries give no result at all, not an empty dictionary, the same as a file
  // that cannot be read.
  EXPECT_FALSE(dictionaryFromTabSeparatedText("ONLY\nSECTIONS\n# and comments\n").has_value());
  EXPECT_FALSE(dictionaryFromTabSeparatedFile("/nonexistent/strings.txt").has_value());
}

}  // namespace
}  // namespace yarvo
