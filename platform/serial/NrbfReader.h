#pragma once
// Reads a stream of the binary object format into a value tree. Accepts every layout of the
// same objects that the format allows for the records it supports, not only the one the writer
// produces: members in any order (the tree keeps the stream's order; match them by name),
// references that point forwards or backwards, objects inline instead of by reference, library
// records anywhere before they are needed, ClassWithId records reusing an earlier layout, nulls
// singly or in runs, and objects that nothing refers to (read, checked, left out of the tree).
//
// A stream that cannot be read gives an Error naming the byte offset, what was expected there
// and what was found; the reader never reads past the buffer and bounds every length by the
// bytes left before it allocates. Refused: a truncated stream, bytes after MessageEnd, unknown
// or unsupported records and types, a record where the declared member type does not allow it,
// a reference to an id that never comes, an id defined twice, a reference cycle (the tree
// cannot hold one), strings that are not UTF-8, booleans other than 0 and 1, and streams beyond
// the limits below.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serial/NrbfValue.h"
#include "platform/serial/Result.h"

namespace breakroom::platform::serial {

struct ReadLimits {
    // Deepest nesting of inline records, and longest chain of references followed from the root.
    std::size_t maxDepth = 64;
    // Most member values and array items in one stream, counted before they are stored: a
    // five-byte run of nulls can stand for two billion of them.
    std::size_t maxValues = std::size_t{1} << 20;
};

// The root object that the stream's header names. It must be a class object.
Result<ClassObjectPtr> ReadNrbf(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace breakroom::platform::serial
