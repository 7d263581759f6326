// The tab-separated sections file of the localised strings ("strings.txt").
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInput.h"
#include "platform/foundation/ValueAccess.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto table = yarvo::dictionaryFromTabSeparatedText(yarvo::fuzz::textOf(data, size));
  if (table) (void)table->dump(-1, ' ', false, yarvo::Value::error_handler_t::replace);
  return 0;
}
