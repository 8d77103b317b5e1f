#pragma once
#include "basedata/BaseDataDocument.h"

#include <vector>

// The base-data document's own JSON parser: one pass over the text that
// writes a node per value and member name and keeps only the texts of the
// strings and numbers, unescaped and moved to the front of the text one
// after the other (a member name that repeats is kept once). It takes strict
// JSON only and refuses every text on which its answer could differ from
// QJsonDocument's; BaseDataDocument then gives the text to QJsonDocument.
namespace basedata {

enum class InPlaceOutcome {
    Parsed,      // the nodes hold the text's top-level object
    NotAnObject, // the text holds no JSON object at the top (QJsonDocument refuses it too)
    Refused,     // the text is for QJsonDocument to read; it may have been written over
};

// Parses [start, end) of text (start is text, or the byte order mark after
// it) and writes over it: on success the nodes' offsets count from text,
// and the first kept bytes of text hold all they point at. *end is '\0'
// and at least 16 more bytes after end belong to the same allocation (they
// are read, never trusted). Nodes are appended to nodes.
InPlaceOutcome parseInPlace(char *text, char *start, const char *end, BaseDataDocument::NodeList &nodes,
                            size_t &kept);

// Asks for the memory of a buffer of megabytes (the decoded text, the
// nodes) in 2 MB pages where the system offers them for the asking (Linux's
// transparent huge pages on "madvise"): a fresh process then takes one page
// fault per 2 MB rather than one per 4 kB. Only whole large pages inside
// the buffer are asked for; nothing changes where they are not offered.
void preferLargePages(void *data, size_t size);

// Bytes that parseInPlace may read past the end of its text.
inline constexpr int IN_PLACE_READ_AHEAD = 16;

} // namespace basedata
