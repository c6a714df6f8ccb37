#pragma once
// The coroutine names the routines use. The browser toolchain's library still keeps them under
// <experimental/coroutine>; both spell them the same way below.
#if __has_include(<coroutine>)
#include <coroutine>
namespace sr::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace sr::co
#else
#include <experimental/coroutine>
namespace sr::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace sr::co
#endif
