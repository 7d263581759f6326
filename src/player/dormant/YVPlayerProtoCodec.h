#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// The frame encoders and decoders of the dormant player-protocol client
// (YVPlayerProto), in tables from opcode to function. Client frames carry
// the opcode, a 4-byte big-endian payload length and the payload; server
// frames arrive as a body of opcode and payload. Numbers are big-endian.
//
// Messages are dictionaries; byte strings in them ("data", "header",
// "headers") are binary values. Missing required keys are logged and the
// frame is dropped: the dictionaries may carry what a server sent. Every
// decoder reads within the frame; bytes past its end count as 0. Any thread.
class YVPlayerProtoCodec final {
 public:
  YVPlayerProtoCodec() = delete;

  // The 16-bit flag of a hello that resumes a session.
  static constexpr uint16_t kReconnectFlag = 0x4000;
  static constexpr uint8_t kDefaultDeviceId = 12;

  // Whether an encoder exists for the opcode.
  static bool hasEncoder(const std::string& opcode);
  // The payload of the message by its opcode's encoder; nothing when there
  // is no encoder or the message lacks what it needs (logged). HELO takes
  // the capabilities and removes "SyncgroupID" from them once encoded.
  static std::optional<std::string> encode(const std::string& opcode, const Value& message, Value& capabilities);

  // The message of a frame body (opcode included) by its opcode's decoder;
  // nothing when there is none or it yields none.
  static std::optional<Value> decode(const std::string& opcode, const std::string& frame);

  // The encoders.
  static std::optional<std::string> _encode_HELO(const Value& message, Value& capabilities);
  static std::optional<std::string> _encode_STAT(const Value& message);
  static std::optional<std::string> _encode_IR(const Value& message);
  static std::optional<std::string> _encode_RESP(const Value& message);
  static std::optional<std::string> _encode_DSCO(const Value& message);
  static std::optional<std::string> _encode_BODY(const Value& message);

  // The decoders.
  static std::optional<Value> _decode_strm(const std::string& frame);
  static std::optional<Value> _decode_aude(const std::string& frame);
  static std::optional<Value> _decode_audg(const std::string& frame);
  static std::optional<Value> _decode_cont(const std::string& frame);
  static std::optional<Value> _decode_serv(const std::string& frame);
  static std::optional<Value> _decode_dsco(const std::string& frame);
  static std::optional<Value> _decode_http(const std::string& frame);
  static std::optional<Value> _decode_body(const std::string& frame);

  // Byte strings in messages.
  static Value bytesValue(const std::string& bytes);
  // The bytes of a binary value or text; nothing for anything else.
  static std::optional<std::string> bytesOf(const Value& value);
};

}  // namespace yarvo
