/*
 * Translates between message dictionaries and the bytes of the player protocol, choosing the
 * routine from two tables keyed by opcode. Encoders answer the payload alone, and
 * YVPlayerProto::frameFor puts opcode and length in front; decoders get the body with its opcode,
 * so their fields start at byte 4. An encoder answering nothing means the frame is dropped,
 * whereas a decoder answering nothing makes messageForFrame pass on the raw bytes. Nothing is kept
 * between calls except in the caller's capabilities, which the HELO encoder changes.
 */
#include "player/dormant/YVPlayerProtoCodec.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "server/discovery/PlayerProtoPacking.h"

namespace yarvo {

using platform::logLine;

namespace {

using Encoder = std::function<std::optional<std::string>(const Value& message, Value& capabilities)>;
using Decoder = std::optional<Value> (*)(const std::string& frame);

// "_encode_" + opcode.
const std::map<std::string, Encoder>& encoders() {
  // Built on first use and kept. The lambdas give the encoders one signature, as only HELO takes
  // the capabilities. Keys are unpadded, so "IR" is looked up before frameFor adds its blanks.
  static const std::map<std::string, Encoder> table = {
      {"HELO", [](const Value& m, Value& c) { return YVPlayerProtoCodec::_encode_HELO(m, c); }},
      {"STAT", [](const Value& m, Value&) { return YVPlayerProtoCodec::_encode_STAT(m); }},
      {"IR", [](const Value& m, Value&) { return YVPlayerProtoCodec::_encode_IR(m); }},
      {"RESP", [](const Value& m, Value&) { return YVPlayerProtoCodec::_encode_RESP(m); }},
      {"DSCO", [](const Value& m, Value&) { return YVPlayerProtoCodec::_encode_DSCO(m); }},
      {"BODY", [](const Value& m, Value&) { return YVPlayerProtoCodec::_encode_BODY(m); }},
  };
  return table;
}

// "_decode_" + opcode.
const std::map<std::string, Decoder>& decoders() {
  // The decoders already share one signature, so plain function pointers do. The server's opcodes
  // are lower case and the client's upper case, and the lookup is exact: "DSCO" has no decoder.
  static const std::map<std::string, Decoder> table = {
      {"strm", &YVPlayerProtoCodec::_decode_strm}, {"aude", &YVPlayerProtoCodec::_decode_aude},
      {"audg", &YVPlayerProtoCodec::_decode_audg}, {"cont", &YVPlayerProtoCodec::_decode_cont},
      {"serv", &YVPlayerProtoCodec::_decode_serv}, {"dsco", &YVPlayerProtoCodec::_decode_dsco},
      {"http", &YVPlayerProtoCodec::_decode_http}, {"body", &YVPlayerProtoCodec::_decode_body},
  };
  return table;
}

// Whether the message holds every key (not null); logs the first missing one.
bool holds(const Value& message, std::initializer_list<const char*> keys, const char* opcode) {
  // Only absence and null fail here. A zero passes, so a "decodeFull" of 0 is a proper value.
  for (const char* key : keys) {
    if (!message.is_object() || !message.contains(key) || message[key].is_null()) {
      logLine(std::string("PlayerProto:_encode_") + opcode + " - no \"" + key + "\", frame dropped");
      return false;
    }
  }
  return true;
}

// The key's value, or null when absent.
Value at(const Value& message, const char* key) {
  return message.is_object() && message.contains(key) ? message[key] : Value();
}

void pack(std::string& out, const Value& message, const char* key, size_t length) {
  // An absent key is handed on as a null value without a log line, so fields a frame cannot do
  // without must go through holds() first.
  appendPackedNSNumberAsInt(out, at(message, key), length);
}

uint32_t number(const std::string& frame, size_t position, size_t length) {
  return unpackNumberFromPosition(frame, position, length);
}

// A text of the frame, or null when the bytes are not UTF-8.
Value text(const std::optional<std::string>& t) { return t ? Value(*t) : Value(); }

}  // namespace

Value YVPlayerProtoCodec::bytesValue(const std::string& bytes) {
  // Kept as binary and not as text, because frame bytes need not be UTF-8.
  return Value::binary(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<std::string> YVPlayerProtoCodec::bytesOf(const Value& value) {
  if (value.is_binary()) {
    const auto& bytes = value.get_binary();
    return std::string(bytes.begin(), bytes.end());
  }
  // Text is accepted as well as binary, so callers may give "data" or "headers" as a plain string.
  // Other types, null included, answer nothing.
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

// Lets frameFor tell an opcode without an encoder, whose "data" is sent raw, from an encoder that
// refused its message. encode() answers nothing in both cases.
bool YVPlayerProtoCodec::hasEncoder(const std::string& opcode) { return encoders().count(opcode) > 0; }

std::optional<std::string> YVPlayerProtoCodec::encode(const std::string& opcode, const Value& message,
                                                      Value& capabilities) {
  const auto it = encoders().find(opcode);
  if (it == encoders().end()) return std::nullopt;
  return it->second(message, capabilities);
}

std::optional<Value> YVPlayerProtoCodec::decode(const std::string& opcode, const std::string& frame) {
  const auto it = decoders().find(opcode);
  // An unknown opcode is no error: the message still reaches its subscribers, with the raw frame
  // under "data".
  if (it == decoders().end()) return std::nullopt;
  return it->second(frame);
}

// --- encoders ---

std::optional<std::string> YVPlayerProtoCodec::_encode_HELO(const Value& message, Value& capabilities) {
  std::string out;
  const auto mac = MACData(stringForKey(message, "mac").value_or(""));
  const auto uuid = UUIDData(stringForKey(message, "uuid").value_or(""));
  if (mac && uuid) {
    const uint32_t deviceId = unsignedValueOf(at(message, "deviceID"));
    // A device number of 0 is replaced by the default, and the field is a single byte.
    appendPackedNumber(out, deviceId == 0 ? kDefaultDeviceId : deviceId, 1);
    appendPackedNumber(out, 0, 1);  // revision
    out += *mac;
    out += *uuid;
    // Held in a variable because boolOf takes a pointer and at() returns a temporary.
    // _connectToAddr sets this key on each connection it opens.
    const Value reconnect = at(message, "reconnect");
    appendPackedNumber(out, boolOf(&reconnect) ? kReconnectFlag : 0, 2);
    // Eight zero bytes keep the place between the flags and the language text.
    out.append(8, '\0');
    appendString(out, "EN");
    // Written as name=value pairs with commas between them, running to the end of the payload, so
    // this has to stay the last field.
    appendString(out, componentsJoinedByString(capabilities, ",", "="));
  } else {
    logLine("PlayerProto:_encode_HELO - no usable \"mac\" or \"uuid\"");
  }
  // The sync group goes with one hello only.
  if (capabilities.is_object()) capabilities.erase("SyncgroupID");
  return out;
}

std::optional<std::string> YVPlayerProtoCodec::_encode_STAT(const Value& message) {
  // The remaining fields, such as "voltage" or "serverTimestamp", may be missing without the frame
  // being dropped.
  if (!holds(message, {"event", "decodeSize", "decodeFull", "outputSize", "outputFull", "elapsed"}, "STAT")) {
    return std::nullopt;
  }
  const auto event = stringForKey(message, "event");
  // The event is a fixed field of four bytes with no length of its own, so another size would
  // shift the fields after it. The opcode of an unhandled server frame always fits, as
  // messageForFrame cuts it to four bytes.
  if (!event || event->size() != 4) {
    logLine("PlayerProto:_encode_STAT - the event is no 4-letter code, frame dropped");
    return std::nullopt;
  }
  // The order and widths below are the wire layout. They add up to 51 bytes: 7 for event and
  // zeros, 16 for the four buffer and byte counts, 2 for the signal and 26 for the rest.
  std::string out;
  appendString(out, *event);
  out.append(3, '\0');
  pack(out, message, "decodeSize", 4);
  pack(out, message, "decodeFull", 4);
  pack(out, message, "bytesReceivedH", 4);
  pack(out, message, "bytesReceivedL", 4);
  const Value signal = at(message, "signalStrength");
  // A missing signal strength goes out as 0xFFFF, which keeps it apart from a measured 0.
  appendPackedNumber(out, signal.is_null() ? 0xFFFF : unsignedValueOf(signal), 2);
  pack(out, message, "elapsed_jiffies", 4);
  pack(out, message, "outputSize", 4);
  pack(out, message, "outputFull", 4);
  const uint32_t elapsedMillis = unsignedValueOf(at(message, "elapsed"));
  // The elapsed time is sent twice, in whole seconds here and in milliseconds after the voltage:
  // 12345 gives 12 and then 12345.
  appendPackedNumber(out, elapsedMillis / 1000, 4);
  pack(out, message, "voltage", 2);
  appendPackedNumber(out, elapsedMillis, 4);
  pack(out, message, "serverTimestamp", 4);
  return out;
}

std::optional<std::string> YVPlayerProtoCodec::_encode_IR(const Value& message) {
  // "jiffies" is not asked for, since frameFor has set it by now. The four fields take 4 + 1 + 1 +
  // 4 = 10 bytes.
  if (!holds(message, {"format", "noBits", "code"}, "IR")) return std::nullopt;
  std::string out;
  pack(out, message, "jiffies", 4);
  pack(out, message, "format", 1);
  pack(out, message, "noBits", 1);
  pack(out, message, "code", 4);
  return out;
}

std::optional<std::string> YVPlayerProtoCodec::_encode_RESP(const Value& message) {
  // The headers are the whole payload and go out unchanged. Empty headers are still sent; only a
  // missing or unsuitable value drops the frame.
  const auto headers = bytesOf(at(message, "headers"));
  if (!headers) {
    logLine("PlayerProto:_encode_RESP - no \"headers\" data, frame dropped");
    return std::nullopt;
  }
  return headers;
}

std::optional<std::string> YVPlayerProtoCodec::_encode_DSCO(const Value& message) {
  if (!holds(message, {"reason"}, "DSCO")) return std::nullopt;
  std::string out;
  // One byte. A reason of 0 is valid and passes holds().
  pack(out, message, "reason", 1);
  return out;
}

std::optional<std::string> YVPlayerProtoCodec::_encode_BODY(const Value&) {
  logLine("PlayerProto:_encode_BODY - TODO - still missing");
  return std::string();
}

// --- decoders (offsets in the frame body, the opcode included) ---

std::optional<Value> YVPlayerProtoCodec::_decode_strm(const std::string& frame) {
  Value m = Value::object();
  // Given as a number and not as a letter: a command byte "s" arrives as 115.
  m["command"] = number(frame, 4, 1);
  m["autostart"] = number(frame, 5, 1);
  m["mode"] = number(frame, 6, 1);
  m["pcmSampleSize"] = number(frame, 7, 1);
  m["pcmSampleRate"] = number(frame, 8, 1);
  m["pcmChannels"] = number(frame, 9, 1);
  m["pcmEndianness"] = number(frame, 10, 1);
  m["threshold"] = number(frame, 11, 1);
  // Unlike its neighbours this byte becomes a one-character text, so a subscriber has to compare
  // it with a character and not with a number.
  m["spdifEnable"] = std::string(1, static_cast<char>(number(frame, 12, 1)));
  m["transitionPeriod"] = number(frame, 13, 1);
  m["transitionType"] = number(frame, 14, 1);
  m["flags"] = number(frame, 15, 1);
  m["outputThreshold"] = number(frame, 16, 1);
  // Byte 17 is passed over: the output threshold takes byte 16 alone and the gain starts at 18.
  m["replayGain"] = number(frame, 18, 4);
  m["serverPort"] = number(frame, 22, 2);
  m["serverIp"] = number(frame, 24, 4);
  // What follows the 28 fixed bytes, so a frame of 40 bytes has a 12-byte header. The size test
  // matters because substr(28) throws on a shorter frame; such a frame gets empty bytes.
  m["header"] = bytesValue(frame.size() > 28 ? frame.substr(28) : std::string());
  return m;
}

std::optional<Value> YVPlayerProtoCodec::_decode_aude(const std::string& frame) {
  // Reads the second byte after the opcode; byte 4 is not reported.
  return Value{{"enable", number(frame, 5, 1)}};
}

std::optional<Value> YVPlayerProtoCodec::_decode_audg(const std::string& frame) {
  Value m = Value::object();
  // The old gain fields count in units of 512 of the newer ones.
  m["gainL"] = static_cast<uint32_t>(number(frame, 4, 4) << 9);
  // An old gain of 128 becomes 128 * 512 = 65536. The result is cut to 32 bits, so values from
  // 8388608 up lose their top bits.
  m["gainR"] = static_cast<uint32_t>(number(frame, 8, 4) << 9);
  // The frame grows with optional fields, and its size tells which are there. With 12 bytes only
  // the old gains are set, with 22 the newer ones as well, and with 26 the sequence number too.
  // Keys for absent fields are left out, so subscribers must test for them.
  if (frame.size() > 12) m["fixedDigital"] = number(frame, 12, 1);
  if (frame.size() > 13) m["preampAtten"] = number(frame, 13, 1);
  if (frame.size() > 14) {
    // Replaces the values computed from the old fields, so a subscriber reads the same keys
    // whichever form was sent.
    m["gainL"] = number(frame, 14, 4);
    m["gainR"] = number(frame, 18, 4);
  }
  if (frame.size() > 22) m["sequenceNumber"] = number(frame, 22, 4);
  return m;
}

std::optional<Value> YVPlayerProtoCodec::_decode_cont(const std::string& frame) {
  Value m = Value::object();
  m["icyMetaInterval"] = number(frame, 4, 4);
  m["loop"] = number(frame, 8, 1);
  // Passed on as it stands; the text below is unpacked from byte 11 without using it. A text that
  // cannot be unpacked becomes null.
  m["guid_len"] = number(frame, 9, 2);
  m["guid"] = text(unpackStringFromPosition(frame, 11));
  return m;
}

std::optional<Value> YVPlayerProtoCodec::_decode_serv(const std::string& frame) {
  Value m = Value::object();
  // Goes to connectIp through switchServer, so 0 means the last server address and 1 or 2 a cloud
  // host, not addresses of their own.
  m["serverip"] = number(frame, 4, 4);
  m["syncgroupid"] = text(unpackStringFromPosition(frame, 9, 11));
  return m;
}

// An empty dictionary rather than nothing, so the message carries just "opcode" and "jiffies".
// Answering nothing would add the raw frame as "data".
std::optional<Value> YVPlayerProtoCodec::_decode_dsco(const std::string&) { return Value::object(); }

std::optional<Value> YVPlayerProtoCodec::_decode_http(const std::string&) {
  logLine("PlayerProto:_decode_http - TODO - still missing");
  return std::nullopt;
}

std::optional<Value> YVPlayerProtoCodec::_decode_body(const std::string&) {
  logLine("PlayerProto:_decode_body - TODO - still missing");
  return std::nullopt;
}

}  // namespace yarvo
