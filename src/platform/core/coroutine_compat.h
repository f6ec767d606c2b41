// coroutine_compat.h -- the one place that includes the coroutine header, so a
// toolchain that only has <experimental/coroutine> can be served here alone.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace gr::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace gr::co
#else
#include <experimental/coroutine>
namespace gr::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gr::co
#endif
