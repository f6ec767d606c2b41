// audio_result.h -- a value or the message saying why there is none.
//
// Loading and rendering report recoverable failures (unknown clip, malformed
// description, unwritable file) through this; the message already names the
// file, line and cause, ready to print.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace gr::audio {

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  static Result failure(std::string message) {
    Result r;
    r.error_ = std::move(message);
    return r;
  }
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

// For operations that only succeed or fail.
struct Done {};
using Status = Result<Done>;
inline Status success() {
  return Status(Done{});
}

}  // namespace gr::audio
