#pragma once
// What content can see of one type: its editor-set fields (name, how its value is read and
// written) and the operations wired events may call (with no argument or one). Descriptors
// are made once per type from its Describe function (see TypeBuilder.h) and live for the
// process; they hold no state of any world.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/content/Json.h"

namespace breakroom::platform::content {

class ReadContext;
class WriteContext;
struct ValueType;
struct MemberValue;

// One editor-set field.
class FieldInfo {
public:
    virtual ~FieldInfo() = default;
    const std::string& name() const { return _name; }
    // What a value of the field looks like, for messages and documentation ("a number").
    virtual std::string Expected() const = 0;
    // Reads `value` into the field of `self`. When validating, `self` may be null: the value is
    // read into a scratch value and only checked. Returns false (errors added) when refused.
    virtual bool Read(void* self, const Json& value, ReadContext& ctx) const = 0;
    virtual Json Write(const void* self, WriteContext& ctx) const = 0;

    // For code that reaches members by name (see MemberAccess.h): the type of the value.
    virtual const ValueType* Type() const { return nullptr; }
    // The value in place in `self` for a field held in a member; null for a property.
    virtual void* Address(void* /*self*/) const { return nullptr; }
    // A copy of a property's value in `self`; empty for a field held in a member.
    virtual MemberValue GetValue(const void* self) const;
    // Writes `value` (a value of Type()) into a property of `self`; false when it cannot be
    // written (read-only, or a field held in a member: write it at its Address).
    virtual bool SetValue(void* self, const void* value) const;
    // Read and written through functions rather than held in a member.
    virtual bool IsProperty() const { return false; }
    // False for a read-only property: seen by code, never set by content or code.
    virtual bool CanWrite() const { return true; }

protected:
    explicit FieldInfo(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

// The type of an operation's argument: reads a fixed argument from content.
class ArgumentType {
public:
    virtual ~ArgumentType() = default;
    virtual std::type_index Type() const = 0;
    virtual std::string Expected() const = 0;
    // A new value read from `value`; null (errors added) when refused. When validating the
    // value is only checked and a placeholder is returned.
    virtual std::shared_ptr<void> Read(const Json& value, ReadContext& ctx) const = 0;
};

// An operation content may call: `void Op()` or `void Op(A)` (any result is dropped).
class OperationInfo {
public:
    virtual ~OperationInfo() = default;
    const std::string& name() const { return _name; }
    // The argument's type, or null for an operation without one.
    const ArgumentType* argument() const { return _argument; }
    // Calls it on `self` (an object of the described type) with `arg` (a value of the
    // argument's type, ignored without one).
    virtual void Call(void* self, const void* arg) const = 0;

protected:
    OperationInfo(std::string name, const ArgumentType* argument)
        : _name(std::move(name)), _argument(argument) {}

private:
    std::string _name;
    const ArgumentType* _argument;
};

class TypeDescriptor {
public:
    // The type's name in messages: the kind name, or the record's name.
    const std::string& typeName() const { return _typeName; }
    const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return _fields; }
    const std::vector<std::unique_ptr<OperationInfo>>& Operations() const { return _operations; }
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    std::vector<std::string> OperationNames() const;
    // A record whose values are meant to stay as content set them (TypeBuilder::ReadOnly).
    bool readOnly() const { return _readOnly; }

    // Reads the members of a JSON object into the fields of `self` (null when validating
    // into scratch values), skipping the members named in `skip`. Unknown members are errors
    // naming the nearest field. `owner` names the type in messages ("Spinner"). With `self`
    // set, the type's checks (TypeBuilder::Check) then judge the values read as a whole.
    bool ReadFields(void* self, const Json& object, ReadContext& ctx, std::string_view owner,
                    std::initializer_list<std::string_view> skip = {}) const;
    // Writes the fields of `self` whose value differs from the one in `defaults`, in
    // declaration order, into `out`.
    void WriteFields(const void* self, const void* defaults, WriteContext& ctx, Json& out) const;

private:
    template <typename T>
    friend class TypeBuilder;
    template <typename T>
    friend const TypeDescriptor& DescriptorOf();
    std::string _typeName;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<std::unique_ptr<OperationInfo>> _operations;
    // Each returns an error message for values refused together, or an empty string.
    std::vector<std::function<std::string(const void* self)>> _checks;
    bool _readOnly = false;
};

// The descriptor of a describable type T (defined in TypeBuilder.h).
template <typename T>
const TypeDescriptor& DescriptorOf();

// The class name without namespaces or template arguments' namespaces ("Spinner"), for
// messages about types that have no registered name.
std::string ShortTypeName(const std::type_info& type);

}  // namespace breakroom::platform::content
