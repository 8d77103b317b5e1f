#pragma once
#include "basedata/BaseDataDocument.h"

#include <vector>

// The base-data document's own JSON parser: one pass over the text that
// unescapes strings where they stand and writes a node per value and member
// name. It takes strict JSON only and refuses every text on which its
// answer could differ from QJsonDocument's; BaseDataDocument then gives the
// text to QJsonDocument.
namespace basedata {

enum class InPlaceOutcome {
    Parsed,      // the nodes hold the text's top-level object
    NotAnObject, // the text holds no JSON object at the top (QJsonDocument refuses it too)
    Refused,     // the text is for QJsonDocument to read; it may have been written over
};

// Parses [start, end) in place. text is where the nodes' offsets count
// from (start, or the byte order mark before it); *end is '\0' and at
// least 16 more bytes after end belong to the same allocation (they are
// read, never trusted). Nodes are appended to nodes.
InPlaceOutcome parseInPlace(const char *text, char *start, const char *end,
                            std::vector<BaseDataDocument::Node> &nodes);

// Bytes that parseInPlace may read past the end of its text.
inline constexpr int IN_PLACE_READ_AHEAD = 16;

} // namespace basedata
