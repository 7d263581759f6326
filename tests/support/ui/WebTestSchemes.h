#pragma once

namespace yarvo::test {

// A web dialog's return scheme the web test programs register with the
// engine beside "yarvo" (as the application registers the Facebook one).
inline constexpr const char* kTestReturnScheme = "fb7000000000001";

}  // namespace yarvo::test
