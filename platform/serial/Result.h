#pragma once
// The serializer's and file operations' outcome is the engine's Result: a value, or an Error
// that says what went wrong and where (a byte offset when it is about one place in a stream).
// Nothing in this module throws; callers test the result and log the error.

#include "platform/engine/Result.h"

namespace breakroom::platform::serial {

using engine::Error;
using engine::Result;

}  // namespace breakroom::platform::serial
