#pragma once
// Writes a value tree as a stream of the binary object format, laid out the way the format's
// standard serializer lays it out, so that a fresh record is byte-exact:
//   - the header (root id 1, header id -1, version 1.0);
//   - the root object, then every object and array it refers to, breadth first, each in its
//     own record and referred to by id (MemberReference) from where it is used;
//   - a library record just before the first class record that needs it;
//   - strings inline (BinaryObjectString), primitives in Object members and object arrays boxed
//     (MemberPrimitiveTyped), runs of nulls in object arrays as one ObjectNullMultiple record;
//   - a later object whose class, library and member names and types equal an earlier one's
//     reuses that layout (ClassWithId);
//   - MessageEnd.
// Object ids and library ids come from one counter in the order they are first needed.

#include <cstdint>
#include <vector>

#include "platform/serial/NrbfValue.h"
#include "platform/serial/Result.h"

namespace breakroom::platform::serial {

// The bytes of a stream holding `root`, or an error naming the class and member whose value
// does not fit its declared type (a Primitive Int32 member holding a float, a string that is not
// UTF-8, a Class member type without a library, ...). Objects reached twice through the same
// shared node are written once.
Result<std::vector<std::uint8_t>> WriteNrbf(const ClassObject& root);

}  // namespace breakroom::platform::serial
