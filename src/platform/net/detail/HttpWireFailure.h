#pragma once

// The fixed texts of a failed exchange, for the log: the platform's own
// texts may carry the URL, user info included.
namespace yarvo::platform::net::detail {

inline constexpr const char* kFailureRefused = "connection refused";
inline constexpr const char* kFailureClosed = "closed by the server";
inline constexpr const char* kFailureHostNotFound = "host not found";
inline constexpr const char* kFailureTimedOut = "timed out";
inline constexpr const char* kFailureSecure = "secure connection failed";
inline constexpr const char* kFailureNoReply = "no HTTP reply";

}  // namespace yarvo::platform::net::detail
