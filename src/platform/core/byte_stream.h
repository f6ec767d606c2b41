// byte_stream.h -- little-endian binary writing and bounds-checked reading for compact
// file formats: varints, zigzag integers, raw floats and doubles, length-prefixed strings.
//
// Invariant: a ByteReader never reads past its end; the first read that would sets
// `failed()` and every later read returns zeros, so a decoder checks once at the end
// (or wherever a bad value would mislead it).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace gr {

class ByteWriter {
 public:
  void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void varint(std::uint64_t v) {
    while (v >= 0x80) {
      u8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    u8(static_cast<std::uint8_t>(v));
  }
  void zigzag(std::int64_t v) { varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    fixed(bits, 4);
  }
  void f64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    fixed(bits, 8);
  }
  void str(const std::string& s) {
    varint(s.size());
    out_ += s;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

class ByteReader {
 public:
  ByteReader(const char* data, std::size_t size) : p_(data), end_(data + size) {}
  bool failed() const { return failed_; }
  bool atEnd() const { return p_ == end_; }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

  std::uint8_t u8() {
    if (p_ == end_) {
      failed_ = true;
      return 0;
    }
    return static_cast<std::uint8_t>(*p_++);
  }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = u8();
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80) || failed_) return failed_ ? 0 : v;
    }
    failed_ = true;  // more than ten bytes: not a varint
    return 0;
  }
  std::int64_t zigzag() {
    const std::uint64_t v = varint();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  std::uint64_t fixed(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(u8()) << (8 * i);
    return failed_ ? 0 : v;
  }
  float f32() {
    const auto bits = static_cast<std::uint32_t>(fixed(4));
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  double f64() {
    const std::uint64_t bits = fixed(8);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  // A count of items that each take at least `minBytes`: refuses counts the rest of the
  // data cannot hold, so a corrupted count never makes a huge allocation.
  std::size_t count(std::size_t minBytes = 1) {
    const std::uint64_t n = varint();
    if (failed_ || n > remaining() / (minBytes ? minBytes : 1)) {
      failed_ = true;
      return 0;
    }
    return static_cast<std::size_t>(n);
  }
  std::string str() {
    const std::size_t n = count(1);
    if (failed_) return {};
    std::string s(p_, n);
    p_ += n;
    return s;
  }

 private:
  const char* p_;
  const char* end_;
  bool failed_ = false;
};

}  // namespace gr
