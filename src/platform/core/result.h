// result.h -- the outcome of a recoverable operation: success, or a message that
// names the subsystem and the file.
#pragma once

#include <string>
#include <utility>

namespace gr {

class [[nodiscard]] Result {
 public:
  static Result ok() { return Result(); }
  static Result fail(std::string message) { return Result(std::move(message)); }
  bool isOk() const { return !failed_; }
  explicit operator bool() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  Result() = default;
  explicit Result(std::string m) : failed_(true), message_(std::move(m)) {}
  bool failed_ = false;
  std::string message_;
};

}  // namespace gr
