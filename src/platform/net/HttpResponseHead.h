#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yarvo::platform::net {

// The head of one HTTP/1.x response (status line and header fields up to
// the blank line), parsed from bytes as they arrive. Plain value type; any
// thread.
class HttpResponseHead {
 public:
  enum class State { Incomplete, Complete, Rejected };

  // Heads longer than this are rejected.
  static constexpr size_t kMaxLength = 65536;

  // Parses the head at the start of bytes. Incremental: call again with the
  // same bytes extended by what arrived since, and the scan resumes where
  // it stopped. Bytes after the head are not looked at. Once Complete or
  // Rejected the answer stays until reset().
  State parse(std::string_view bytes);
  void reset();

  State state() const { return m_state; }
  // Bytes of the head, blank line included (when Complete).
  size_t length() const { return m_length; }

  // "HTTP/1.1" or "HTTP/1.0".
  const std::string& version() const { return m_version; }
  int statusCode() const { return m_status; }
  const std::string& reason() const { return m_reason; }

  // A field's value, looked up case-insensitively; repeated fields are
  // joined with ", ". Nothing when the field is absent.
  std::optional<std::string> header(std::string_view name) const;
  // Fields in the order received, names as sent.
  const std::vector<std::pair<std::string, std::string>>& headers() const { return m_headers; }

  // The body uses the chunked transfer coding (the last coding listed).
  bool isChunked() const { return m_chunked; }
  // The declared body length; nothing when the field is absent (a head
  // whose length is malformed or contradictory is rejected).
  std::optional<uint64_t> contentLength() const { return m_contentLength; }
  // Statuses 1xx, 204 and 304 carry no body whatever the fields say.
  bool hasBody() const;
  // 401 or 407.
  bool demandsAuthentication() const { return m_status == 401 || m_status == 407; }

  // The "Server" field, empty when absent.
  std::string server() const;
  // The "WWW-Authenticate" field, empty when absent.
  std::string wwwAuthenticate() const;
  // The realm of the "WWW-Authenticate" field: the text after its last
  // "realm=", between double quotes when quoted, else trimmed and cut
  // before a double quote, space or line feed. Nothing when empty.
  std::optional<std::string> realm() const;

  // The realm rule on any challenge text (exposed for reuse and tests).
  static std::optional<std::string> realmOf(std::string_view challenge);

 private:
  State finish(std::string_view head);
  State reject();

  State m_state = State::Incomplete;
  size_t m_scanned = 0;  // bytes already searched for the blank line
  size_t m_length = 0;
  std::string m_version;
  int m_status = 0;
  std::string m_reason;
  std::vector<std::pair<std::string, std::string>> m_headers;
  bool m_chunked = false;
  std::optional<uint64_t> m_contentLength;
};

}  // namespace yarvo::platform::net
