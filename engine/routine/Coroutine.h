#pragma once

// The one place that knows where the coroutine library lives: the web toolchain's libc++ still
// keeps it under <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace nf::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace nf::co
#else
#include <experimental/coroutine>
namespace nf::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace nf::co
#endif
