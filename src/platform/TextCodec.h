#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// GB 18030 through glibc iconv. Encoding replaces a character that has no
// GB 18030 form with "?". Decoding refuses bytes that are not valid GB 18030;
// decoding to a text drops a leading U+FEFF (a byte order mark), decoding to
// UTF-8 keeps it.
QByteArray encodeGb18030(const QString &text);
std::optional<QString> decodeGb18030(const QByteArray &bytes);
// The same decoding straight to UTF-8 bytes, for callers that go on in
// UTF-8 (a JSON parser): no UTF-16 copy of a text that may run to megabytes.
std::optional<QByteArray> gb18030ToUtf8(const QByteArray &bytes);

// Strict UTF-8: nullopt for invalid sequences.
std::optional<QString> decodeUtf8(const QByteArray &bytes);

// A reply text: UTF-8 first, else GB 18030, else nothing.
std::optional<QString> decodeReply(const QByteArray &bytes);

} // namespace platform
