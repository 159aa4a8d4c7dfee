#pragma once
// Declares what content can set and call on a type, once, next to the type:
//
//   class Spinner : public engine::Component {
//   public:
//       float speed = 90;
//       void SetSpeed(float s);
//       static void Describe(content::TypeBuilder<Spinner>& b) {
//           b.Field("speed", &Spinner::speed).Operation("SetSpeed", &Spinner::SetSpeed);
//       }
//   };
//
// The field's type is taken from the member pointer (see Codec.h for the types content can
// hold); a value kept elsewhere than in one member is a Property with a getter and a setter.
// Operations take no argument or one of a field type. A kind derived from a described
// kind adds the base's fields and operations with Base<B>(). Types that cannot carry a
// member (another module's records) get a free `void Describe(TypeBuilder<T>&)` in their own
// namespace; enumerations a free `void Describe(EnumBuilder<E>&)`.

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/content/Codec.h"
#include "platform/content/MemberAccess.h"
#include "platform/content/TypeDescriptor.h"

namespace breakroom::platform::content {

namespace detail {

template <typename Fn>
struct MethodTraits;
template <typename R, typename C, typename... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
};
template <typename R, typename C, typename... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <typename R, typename C, typename... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <typename R, typename C, typename... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

template <typename T, typename M, typename C>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, M C::*member) : FieldInfo(std::move(name)), _member(member) {}
    std::string Expected() const override { return Codec<M>::Expected(); }
    bool Read(void* self, const Json& value, ReadContext& ctx) const override {
        if (!self) {
            M scratch{};
            return Codec<M>::Read(value, scratch, ctx);
        }
        return Codec<M>::Read(value, static_cast<T*>(self)->*_member, ctx);
    }
    Json Write(const void* self, WriteContext& ctx) const override {
        return Codec<M>::Write(static_cast<const T*>(self)->*_member, ctx);
    }
    const ValueType* Type() const override { return &ValueTypeOf<M>(); }
    void* Address(void* self) const override { return &(static_cast<T*>(self)->*_member); }

private:
    M C::*_member;
};

// A field read and written through a getter `M(const T&)` and a setter `void(T&, const M&)`,
// for values that live somewhere other than one member (a material's colours in its property
// set). A read starts from the current value, so a record left partly out keeps the rest; the
// setter is called only with a value that read without errors.
template <typename T, typename M, typename G, typename S>
class AccessorField final : public FieldInfo {
public:
    AccessorField(std::string name, G getter, S setter)
        : FieldInfo(std::move(name)), _get(std::move(getter)), _set(std::move(setter)) {}
    std::string Expected() const override { return Codec<M>::Expected(); }
    bool Read(void* self, const Json& value, ReadContext& ctx) const override {
        if (!self) {
            M scratch{};
            return Codec<M>::Read(value, scratch, ctx);
        }
        T& t = *static_cast<T*>(self);
        M v = _get(static_cast<const T&>(t));
        if (!Codec<M>::Read(value, v, ctx))
            return false;
        _set(t, static_cast<const M&>(v));
        return true;
    }
    Json Write(const void* self, WriteContext& ctx) const override {
        const M v = _get(*static_cast<const T*>(self));
        return Codec<M>::Write(v, ctx);
    }
    const ValueType* Type() const override { return &ValueTypeOf<M>(); }
    MemberValue GetValue(const void* self) const override {
        return {std::make_shared<M>(_get(*static_cast<const T*>(self))), &ValueTypeOf<M>()};
    }
    bool SetValue(void* self, const void* value) const override {
        _set(*static_cast<T*>(self), *static_cast<const M*>(value));
        return true;
    }
    bool IsProperty() const override { return true; }

private:
    G _get;
    S _set;
};

// A value computed from the object, `M(const T&)`, that code may read by name and nothing may
// set: content naming it is an error, and writers leave it out.
template <typename T, typename M, typename G>
class ReadOnlyField final : public FieldInfo {
public:
    ReadOnlyField(std::string name, G getter)
        : FieldInfo(std::move(name)), _get(std::move(getter)) {}
    std::string Expected() const override { return Codec<M>::Expected(); }
    bool Read(void*, const Json&, ReadContext&) const override { return false; }
    Json Write(const void* self, WriteContext& ctx) const override {
        const M v = _get(*static_cast<const T*>(self));
        return Codec<M>::Write(v, ctx);
    }
    const ValueType* Type() const override { return &ValueTypeOf<M>(); }
    MemberValue GetValue(const void* self) const override {
        return {std::make_shared<M>(_get(*static_cast<const T*>(self))), &ValueTypeOf<M>()};
    }
    bool IsProperty() const override { return true; }
    bool CanWrite() const override { return false; }

private:
    G _get;
};

template <typename A>
class ArgumentTypeOf final : public ArgumentType {
public:
    static const ArgumentTypeOf& Instance() {
        static const ArgumentTypeOf instance;
        return instance;
    }
    std::type_index Type() const override { return typeid(A); }
    std::string Expected() const override { return Codec<A>::Expected(); }
    std::shared_ptr<void> Read(const Json& value, ReadContext& ctx) const override {
        auto v = std::make_shared<A>();
        if (!Codec<A>::Read(value, *v, ctx))
            return nullptr;
        return v;
    }
};

template <typename T, typename Fn>
class MemberOperation final : public OperationInfo {
    using Args = typename MethodTraits<Fn>::Args;
    static constexpr std::size_t kArity = std::tuple_size_v<Args>;
    static_assert(kArity <= 1, "an operation content calls takes no argument or one");

    static const ArgumentType* ArgumentOf() {
        if constexpr (kArity == 1) {
            using A = std::tuple_element_t<0, Args>;
            static_assert(!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                          "an operation's argument is taken by value or by const reference");
            return &ArgumentTypeOf<std::decay_t<A>>::Instance();
        } else {
            return nullptr;
        }
    }

public:
    MemberOperation(std::string name, Fn fn)
        : OperationInfo(std::move(name), ArgumentOf()), _fn(fn) {}
    void Call(void* self, const void* arg) const override {
        T* t = static_cast<T*>(self);
        if constexpr (kArity == 0) {
            (void)arg;
            (t->*_fn)();
        } else {
            using A = std::decay_t<std::tuple_element_t<0, Args>>;
            (t->*_fn)(*static_cast<const A*>(arg));
        }
    }

private:
    Fn _fn;
};

// An operation given as a function of the object: `[](T& self)` or `[](T& self, A arg)`, for
// entry points that are not plain members (a call with a fixed extra argument).
template <typename T, typename A, typename F>
class FunctionOperation final : public OperationInfo {
    static const ArgumentType* ArgumentOf() {
        if constexpr (std::is_void_v<A>) {
            return nullptr;
        } else {
            return &ArgumentTypeOf<A>::Instance();
        }
    }

public:
    FunctionOperation(std::string name, F fn)
        : OperationInfo(std::move(name), ArgumentOf()), _fn(std::move(fn)) {}
    void Call(void* self, const void* arg) const override {
        T& t = *static_cast<T*>(self);
        if constexpr (std::is_void_v<A>) {
            (void)arg;
            _fn(t);
        } else {
            _fn(t, *static_cast<const A*>(arg));
        }
    }

private:
    F _fn;
};

// A field or operation of a base B seen from a derived T: converts the object pointer.
template <typename T, typename B>
void* ToBase(void* self) {
    return self ? static_cast<void*>(static_cast<B*>(static_cast<T*>(self))) : nullptr;
}

template <typename T, typename B>
class BaseField final : public FieldInfo {
public:
    explicit BaseField(const FieldInfo& inner) : FieldInfo(inner.name()), _inner(inner) {}
    std::string Expected() const override { return _inner.Expected(); }
    bool Read(void* self, const Json& value, ReadContext& ctx) const override {
        return _inner.Read(ToBase<T, B>(self), value, ctx);
    }
    Json Write(const void* self, WriteContext& ctx) const override {
        return _inner.Write(ToBase<T, B>(const_cast<void*>(self)), ctx);
    }
    const ValueType* Type() const override { return _inner.Type(); }
    void* Address(void* self) const override { return _inner.Address(ToBase<T, B>(self)); }
    MemberValue GetValue(const void* self) const override {
        return _inner.GetValue(ToBase<T, B>(const_cast<void*>(self)));
    }
    bool SetValue(void* self, const void* value) const override {
        return _inner.SetValue(ToBase<T, B>(self), value);
    }
    bool IsProperty() const override { return _inner.IsProperty(); }
    bool CanWrite() const override { return _inner.CanWrite(); }

private:
    const FieldInfo& _inner;
};

template <typename T, typename B>
class BaseOperation final : public OperationInfo {
public:
    explicit BaseOperation(const OperationInfo& inner)
        : OperationInfo(inner.name(), inner.argument()), _inner(inner) {}
    void Call(void* self, const void* arg) const override { _inner.Call(ToBase<T, B>(self), arg); }

private:
    const OperationInfo& _inner;
};

}  // namespace detail

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescriptor& descriptor) : _d(descriptor) {}

    // The type's name in messages, for records (kinds are named by their registration).
    TypeBuilder& Name(std::string name) {
        _d._typeName = std::move(name);
        return *this;
    }

    // A field read from the member; `M` is any type Codec.h knows.
    template <typename M, typename C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        _d._fields.push_back(
            std::make_unique<detail::MemberField<T, M, C>>(std::move(name), member));
        return *this;
    }

    // A field read and written through functions instead of a member: `getter` is
    // `M(const T&)`, `setter` is `void(T&, const M&)`, for any `M` Codec.h knows (given
    // explicitly, or taken from what the getter returns). It reads, writes and is left out of
    // canonical form at the kind's default like any field.
    template <typename M = void, typename G, typename S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using Value = std::conditional_t<std::is_void_v<M>,
                                         std::decay_t<std::invoke_result_t<G&, const T&>>, M>;
        static_assert(std::is_convertible_v<std::invoke_result_t<G&, const T&>, Value>,
                      "the getter is M(const T&)");
        static_assert(std::is_invocable_v<S&, T&, const Value&>,
                      "the setter is void(T&, const M&)");
        _d._fields.push_back(std::make_unique<detail::AccessorField<T, Value, G, S>>(
            std::move(name), std::move(getter), std::move(setter)));
        return *this;
    }

    // A value code may read by name and nothing may set: `getter` is `M(const T&)`.
    template <typename G>
    TypeBuilder& ReadOnlyProperty(std::string name, G getter) {
        using Value = std::decay_t<std::invoke_result_t<G&, const T&>>;
        _d._fields.push_back(std::make_unique<detail::ReadOnlyField<T, Value, G>>(
            std::move(name), std::move(getter)));
        return *this;
    }

    // Judges a record's values together once they are read: `check` is
    // `std::string(const T&)`, returning an error message for values refused, else "". The
    // content is refused with the message at the record's place.
    template <typename F>
    TypeBuilder& Check(F check) {
        _d._checks.push_back([check = std::move(check)](const void* self) -> std::string {
            return check(*static_cast<const T*>(self));
        });
        return *this;
    }

    // Marks a record whose values are meant to stay as content set them.
    TypeBuilder& ReadOnly() {
        _d._readOnly = true;
        return *this;
    }

    // An operation wired events may call: a member function with no argument or one.
    template <typename Fn>
    requires std::is_member_function_pointer_v<Fn> TypeBuilder& Operation(std::string name, Fn fn) {
        static_assert(std::is_base_of_v<typename detail::MethodTraits<Fn>::Class, T>,
                      "the operation is a member of the described type or of a base");
        _d._operations.push_back(
            std::make_unique<detail::MemberOperation<T, Fn>>(std::move(name), fn));
        return *this;
    }

    // An operation given as a function: `[](T& self) {...}`, or with an argument of type A,
    // `[](T& self, const A& arg) {...}` (A given explicitly: Operation<A>(name, fn)).
    template <typename A = void, typename F>
    requires(!std::is_member_function_pointer_v<F>) TypeBuilder& Operation(std::string name, F fn) {
        _d._operations.push_back(
            std::make_unique<detail::FunctionOperation<T, A, F>>(std::move(name), std::move(fn)));
        return *this;
    }

    // Adds the fields and operations of a described base class.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B is a base of T");
        const TypeDescriptor& base = DescriptorOf<B>();
        for (const auto& f : base.Fields())
            _d._fields.push_back(std::make_unique<detail::BaseField<T, B>>(*f));
        for (const auto& o : base.Operations())
            _d._operations.push_back(std::make_unique<detail::BaseOperation<T, B>>(*o));
        return *this;
    }

private:
    TypeDescriptor& _d;
};

template <typename T>
const TypeDescriptor& DescriptorOf() {
    static const TypeDescriptor descriptor = [] {
        TypeDescriptor d;
        d._typeName = ShortTypeName(typeid(T));
        TypeBuilder<T> b(d);
        if constexpr (HasMemberDescribe<T>) {
            T::Describe(b);
        } else if constexpr (HasFreeDescribe<T>) {
            Describe(b);
        }
        return d;
    }();
    return descriptor;
}

}  // namespace breakroom::platform::content
