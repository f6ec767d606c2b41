// replay.cpp -- the replay file: "GRREPLAY", format version (u16), payload length (u32),
// payload, FNV-1a 64 of the payload. The payload holds the header fields, the settings,
// the frames (a frame's step is written only when it differs from the one before) and
// the track.
#include "platform/core/replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/byte_stream.h"

namespace gr {

namespace {

constexpr char kMagic[8] = {'G', 'R', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Eight magic bytes, two of version and four of length make 14, so the payload starts at offset 14
// of the file.
constexpr std::size_t kPreamble = sizeof(kMagic) + 2 + 4;
constexpr std::size_t kChecksumBytes = 8;
// Shares the event's tag byte with the kind, which leaves seven bits: a Kind value of 128 or more
// would read back as a repeat.
constexpr std::uint8_t kRepeatBit = 0x80;
using Kind = PlatformEvent::Kind;

// `h` lets a caller continue an earlier hash: passing the previous result gives the same value as
// hashing both pieces in one go. With size 0 it returns `h` unchanged.
std::uint64_t fnv1a(const char* data, std::size_t size, std::uint64_t h = 0xcbf29ce484222325ull) {
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 0x100000001b3ull;
  }
  return h;
}

// Writes only the fields its kind uses, so any other field that was set is dropped and comes back
// with its default. Nothing marks the fields in the stream, so each case must write the same
// fields in the same order as the matching case in readEvent.
void writeEvent(ByteWriter& w, const PlatformEvent& e) {
  w.u8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(e.kind) | (e.repeat ? kRepeatBit : 0)));
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      w.zigzag(e.id);
      w.f32(e.x);
      w.f32(e.y);
      break;
    case Kind::Wheel:
      w.f32(e.x);
      w.f32(e.y);
      w.f32(e.value);
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      w.str(e.key);
      break;
    case Kind::PadAxis:
      w.u8(static_cast<std::uint8_t>(e.axis));
      w.f32(e.value);
      break;
    case Kind::PadButtonDown:
    case Kind::PadButtonUp:
      w.str(e.button);
      break;
    case Kind::Resized:
      w.f32(e.x);
      w.f32(e.y);
      break;
    case Kind::None:
    case Kind::FocusLost:
    case Kind::FocusGained:
    case Kind::Quit:
      break;
  }
}

bool readEvent(ByteReader& r, PlatformEvent& e) {
  const std::uint8_t tag = r.u8();
  const int kind = tag & ~kRepeatBit;
  // Checked before the cast, so the switch sees only values up to Quit. This relies on Quit
  // staying the last enumerator.
  if (kind > static_cast<int>(Kind::Quit)) return false;
  e.kind = static_cast<Kind>(kind);
  e.repeat = (tag & kRepeatBit) != 0;
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      e.id = static_cast<int>(r.zigzag());
      e.x = r.f32();
      e.y = r.f32();
      break;
    case Kind::Wheel:
      e.x = r.f32();
      e.y = r.f32();
      e.value = r.f32();
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      e.key = r.str();
      break;
    case Kind::PadAxis:
      e.axis = r.u8();
      e.value = r.f32();
      break;
    case Kind::PadButtonDown:
    case Kind::PadButtonUp:
      e.button = r.str();
      break;
    case Kind::Resized:
      e.x = r.f32();
      e.y = r.f32();
      break;
    case Kind::None:
    case Kind::FocusLost:
    case Kind::FocusGained:
    case Kind::Quit:
      break;
  }
  return !r.failed();
}

// The values carry no tags, so their order and widths are the format: readClock has to mirror any
// change here, and old files would no longer parse.
void writeClock(ByteWriter& w, const EngineClock& c) {
  const Time& t = c.time;
  w.f32(t.deltaTime);
  w.f32(t.unscaledDeltaTime);
  w.f32(t.timeScale);
  w.f32(t.fixedDeltaTime);
  w.f32(t.maximumDeltaTime);
  w.f64(t.time);
  w.f64(t.fixedTime);
  w.f64(t.realtimeSinceStartup);
  w.varint(t.frameCount);
  w.zigzag(t.targetFrameRate);
  w.f64(c.physicsBacklog);
}

EngineClock readClock(ByteReader& r) {
  EngineClock c;
  Time& t = c.time;
  t.deltaTime = r.f32();
  t.unscaledDeltaTime = r.f32();
  t.timeScale = r.f32();
  t.fixedDeltaTime = r.f32();
  t.maximumDeltaTime = r.f32();
  t.time = r.f64();
  t.fixedTime = r.f64();
  t.realtimeSinceStartup = r.f64();
  t.frameCount = r.varint();
  t.targetFrameRate = static_cast<int>(r.zigzag());
  c.physicsBacklog = r.f64();
  return c;
}

void writeSettings(ByteWriter& w, const std::vector<std::pair<std::string, ReplayValue>>& settings) {
  w.varint(settings.size());
  for (const auto& [key, value] : settings) {
    w.str(key);
    // The tag is the variant's index, 0 for an integer, 1 for a float and 2 for a string, so
    // reordering the alternatives of ReplayValue would change the meaning of existing files.
    w.u8(static_cast<std::uint8_t>(value.index()));
    if (const auto* i = std::get_if<std::int32_t>(&value)) w.zigzag(*i);
    if (const auto* f = std::get_if<float>(&value)) w.f32(*f);
    if (const auto* s = std::get_if<std::string>(&value)) w.str(*s);
  }
}

bool readSettings(ByteReader& r, std::vector<std::pair<std::string, ReplayValue>>& out) {
  // Three bytes is the least a setting can take: one for the key's length, one for the tag and one
  // for the value.
  const std::size_t n = r.count(3);
  for (std::size_t i = 0; i < n && !r.failed(); ++i) {
    std::string key = r.str();
    switch (r.u8()) {
      case 0:
        out.emplace_back(std::move(key), static_cast<std::int32_t>(r.zigzag()));
        break;
      case 1:
        out.emplace_back(std::move(key), r.f32());
        break;
      case 2:
        out.emplace_back(std::move(key), r.str());
        break;
      default:
        return false;
    }
  }
  return !r.failed();
}

void writeFrames(ByteWriter& w, const std::vector<ReplayFrame>& frames) {
  w.varint(frames.size());
  double previous = 0.0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const ReplayFrame& f = frames[i];
    // The comparison is exact, because playback must get the very same double. Frame 0 is forced
    // to carry its step: a first step of 0.0 would otherwise equal the initial `previous` and be
    // left out.
    const bool newStep = i == 0 || f.realDelta != previous;
    // The low bit says whether a step follows and the rest is the event count. Steps 0.016, 0.016,
    // 0.02 with 0, 2 and 1 events give heads 1, 4 and 3, and only the first and third are followed
    // by a step.
    w.varint((static_cast<std::uint64_t>(f.events.size()) << 1) | (newStep ? 1 : 0));
    if (newStep) w.f64(f.realDelta);
    previous = f.realDelta;
    for (const PlatformEvent& e : f.events) writeEvent(w, e);
  }
}

bool readFrames(ByteReader& r, std::vector<ReplayFrame>& out) {
  const std::size_t n = r.count(1);
  out.reserve(n);
  double step = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t head = r.varint();
    // The first frame has no earlier step to repeat, so a head without the step bit cannot come
    // from writeFrames.
    if (i == 0 && !(head & 1)) return false;
    if (head & 1) step = r.f64();
    ReplayFrame f{.realDelta = step, .events = {}};
    const std::uint64_t events = head >> 1;
    // Every event takes at least its tag byte, so a count above the bytes left is impossible.
    // Testing it before the resize keeps a bad count from asking for a huge allocation.
    if (r.failed() || events > r.remaining()) return false;
    f.events.resize(static_cast<std::size_t>(events));
    for (PlatformEvent& e : f.events)
      if (!readEvent(r, e)) return false;
    out.push_back(std::move(f));
  }
  return !r.failed();
}

std::string fileMessage(const std::string& path, const std::string& cause) {
  return "replay: " + path + ": " + cause;
}

}  // namespace

std::string encodeReplay(const Replay& replay) {
  ByteWriter w;
  w.str(replay.gameVersion);
  w.str(replay.scene);
  w.fixed(replay.contentFingerprint, 8);
  w.fixed(replay.seed, 4);
  // A negative size cast straight to unsigned would become an enormous number, so it is stored as
  // 0.
  w.varint(static_cast<std::uint64_t>(std::max(0, replay.width)));
  w.varint(static_cast<std::uint64_t>(std::max(0, replay.height)));
  writeClock(w, replay.startClock);
  writeSettings(w, replay.settings);
  writeFrames(w, replay.frames);
  w.varint(replay.track.size());
  for (const Vec3& p : replay.track) {
    w.f32(p.x);
    w.f32(p.y);
    w.f32(p.z);
  }
  w.f32(replay.runSeconds);
  // The payload is built in full first because its length and checksum frame it in the file.
  const std::string payload = std::move(w.bytes());

  ByteWriter file;
  file.bytes().append(kMagic, sizeof(kMagic));
  file.fixed(Replay::kFormatVersion, 2);
  file.fixed(payload.size(), 4);
  file.bytes() += payload;
  // The checksum covers the payload alone; the magic, version and length are checked separately by
  // decodeReplay.
  file.fixed(fnv1a(payload.data(), payload.size()), 8);
  return std::move(file.bytes());
}

// Checks run from the outside in: magic, version, length, checksum, then contents, so the message
// names the first cause that applies. `out` is assigned only after everything has parsed, and a
// failure leaves it as it was.
Result decodeReplay(const std::string& bytes, Replay& out) {
  if (bytes.size() < sizeof(kMagic) || bytes.compare(0, sizeof(kMagic), kMagic, sizeof(kMagic)) != 0)
    return Result::fail("not a replay (no replay header)");
  if (bytes.size() < kPreamble) return Result::fail("truncated (the header is cut short)");
  ByteReader head(bytes.data() + sizeof(kMagic), kPreamble - sizeof(kMagic));
  const auto version = static_cast<std::uint16_t>(head.fixed(2));
  const std::uint64_t length = head.fixed(4);
  // Compared before the length is used, so a file of another format is reported as such and not as
  // truncated or corrupted.
  if (version != Replay::kFormatVersion)
    return Result::fail("replay format " + std::to_string(version) + ", but this game reads format " +
                        std::to_string(Replay::kFormatVersion));
  // With a payload of 100 bytes the file must have exactly 14 + 100 + 8 = 122; fewer is reported
  // here, more just below.
  if (bytes.size() < kPreamble + length + kChecksumBytes)
    return Result::fail("truncated (" + std::to_string(bytes.size()) + " bytes of " +
                        std::to_string(kPreamble + length + kChecksumBytes) + ")");
  if (bytes.size() > kPreamble + length + kChecksumBytes) return Result::fail("corrupted (data after the end)");
  const char* payload = bytes.data() + kPreamble;
  ByteReader tail(payload + length, kChecksumBytes);
  if (tail.fixed(8) != fnv1a(payload, static_cast<std::size_t>(length)))
    return Result::fail("corrupted (the checksum does not match)");

  ByteReader r(payload, static_cast<std::size_t>(length));
  Replay rp;
  rp.gameVersion = r.str();
  rp.scene = r.str();
  rp.contentFingerprint = r.fixed(8);
  rp.seed = static_cast<std::uint32_t>(r.fixed(4));
  // Limits the stored size to 65536 before narrowing, so the cast to int cannot overflow.
  rp.width = static_cast<int>(std::min<std::uint64_t>(r.varint(), 1u << 16));
  rp.height = static_cast<int>(std::min<std::uint64_t>(r.varint(), 1u << 16));
  rp.startClock = readClock(r);
  const bool body = readSettings(r, rp.settings) && readFrames(r, rp.frames);
  // A track point is three 4-byte floats. After a failed body the reader's position means nothing,
  // so no points are read.
  const std::size_t points = body ? r.count(12) : 0;
  for (std::size_t i = 0; i < points; ++i) {
    // Separate declarators are evaluated left to right. Calling r.f32() three times as arguments
    // of emplace_back would leave the order unspecified and could swap the coordinates.
    const float x = r.f32(), y = r.f32(), z = r.f32();
    rp.track.emplace_back(x, y, z);
  }
  rp.runSeconds = r.f32();
  // A checksum that matches over a malformed body: written by something else.
  if (!body || r.failed() || !r.atEnd()) return Result::fail("corrupted (its contents do not parse)");
  out = std::move(rp);
  return Result::ok();
}

Result loadReplay(const std::string& path, Replay& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result::fail(fileMessage(path, "cannot be opened"));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return Result::fail(fileMessage(path, "cannot be read"));
  if (Result r = decodeReplay(bytes.str(), out); !r) return Result::fail(fileMessage(path, r.message()));
  return Result::ok();
}

Result saveReplay(const std::string& path, const Replay& replay) {
  const std::string bytes = encodeReplay(replay);
  // The temporary sits in the same directory, so the rename stays within one file system, and the
  // process id keeps two processes saving to one path from sharing it.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Result::fail(fileMessage(temp, "cannot be created"));
  std::size_t written = 0;
  // write may take only part of the buffer, so the loop continues from what was accepted. An error
  // or a zero leaves `written` short, which makes `ok` false below.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // The data is flushed before the rename, so the final name is not given to contents that have
  // yet to reach the disk.
  const bool ok = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    // Whether writing or renaming failed, the temporary is removed and the file already at `path`
    // is left alone.
    std::remove(temp.c_str());
    return Result::fail(fileMessage(path, "cannot be written"));
  }
  return Result::ok();
}

std::uint64_t contentFingerprint(const std::vector<std::string>& files) {
  // Hashing zero bytes yields the starting value, which each file then continues through the third
  // argument. The order of `files` therefore affects the result.
  std::uint64_t h = fnv1a("", 0);
  for (const std::string& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    const std::string s = bytes.str();
    h = fnv1a(s.data(), s.size(), h);
    h = fnv1a("\0", 1, h);  // files end where they end: "ab"+"c" differs from "a"+"bc"
  }
  return h;
}

}  // namespace gr
