#pragma once
// The outcome of an operation that can fail at a module's boundary (loading a file, opening a
// device, parsing a stream): a value, or an Error that says what went wrong and where. This is
// the one way such operations fail; a report of many errors at once (content::ContentReport)
// and the scripting layer's exceptions, which never leave it, are the only other forms.
//
//     Result<std::unique_ptr<Font>> font = Font::Load(path);
//     if (!font) log.Error("{}", font.GetError().message);

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace breakroom::platform::engine {

struct Error {
    // Names the file or the place, what was expected and what was found.
    std::string message;
    // Byte offset in the input when the error is about one place in it.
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
    T&& operator*() && { return std::get<0>(std::move(_data)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Only on failure (!HasValue()).
    const Error& GetError() const { return std::get<1>(_data); }
    const std::string& ErrorMessage() const { return GetError().message; }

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
    const std::string& ErrorMessage() const { return GetError().message; }

private:
    std::optional<Error> _error;
};

}  // namespace breakroom::platform::engine
