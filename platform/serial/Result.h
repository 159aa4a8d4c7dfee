#pragma once
// The outcome of a serializer or file operation: a value, or an Error that says what went
// wrong and where. Nothing in this module throws; callers test the result and log the error.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace breakroom::platform::serial {

struct Error {
    // Names the file or the byte offset, what was expected and what was found.
    std::string message;
    // Byte offset in the stream when the error is about one place in it.
    std::optional<std::size_t> offset;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : _data(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : _data(std::in_place_index<1>, std::move(error)) {}

    bool HasValue() const { return _data.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    // Only on success (HasValue()).
    T& Value() & { return std::get<0>(_data); }
    const T& Value() const& { return std::get<0>(_data); }
    T&& Value() && { return std::get<0>(std::move(_data)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Only on failure (!HasValue()).
    const Error& GetError() const { return std::get<1>(_data); }

private:
    std::variant<T, Error> _data;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : _error(std::move(error)) {}

    bool HasValue() const { return !_error.has_value(); }
    explicit operator bool() const { return HasValue(); }
    const Error& GetError() const { return *_error; }

private:
    std::optional<Error> _error;
};

}  // namespace breakroom::platform::serial
