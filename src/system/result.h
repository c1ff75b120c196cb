// The one result of an operation that can fail: a value (or nothing, for a
// Status) when it went through, else the failure, a call of the system that
// failed or a rule of the program that refused it. Both must be looked at.
#ifndef TAMBRO_SYSTEM_RESULT_H_
#define TAMBRO_SYSTEM_RESULT_H_

#include <utility>
#include <variant>

#include "system/system_failure.h"

namespace tambro {

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit on purpose
  Result(SystemFailure failure)                  // NOLINT: implicit on purpose
      : state_(std::move(failure)) {}

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T* operator->() const { return &value(); }
  const T& operator*() const& { return value(); }
  // Only when not ok().
  const SystemFailure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, SystemFailure> state_;
};

// A Result without a value: it went through, or the failure.
class [[nodiscard]] Status {
 public:
  Status() = default;            // went through
  Status(SystemFailure failure)  // NOLINT: implicit on purpose
      : failed_(true), failure_(std::move(failure)) {}
  [[nodiscard]] static Status done() { return Status(); }

  [[nodiscard]] bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // Only when not ok().
  const SystemFailure& failure() const { return failure_; }

 private:
  bool failed_ = false;
  SystemFailure failure_;
};

}  // namespace tambro

#endif  // TAMBRO_SYSTEM_RESULT_H_
