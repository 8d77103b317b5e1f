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

// The multi-byte characters of a GB 18030 text, decoded piece by piece for
// callers that scan the ASCII between them themselves (the base-data reader
// cleans the text in the same pass). One decoder serves one text.
class Gb18030Decoder
{
public:
    Gb18030Decoder();
    ~Gb18030Decoder();
    Gb18030Decoder(const Gb18030Decoder &) = delete;
    Gb18030Decoder &operator=(const Gb18030Decoder &) = delete;

    // Decodes the characters from in (a byte of 0x80 or more) up to the next
    // ASCII byte or end and writes their UTF-8 at out: at most one and a half
    // times as many bytes as it reads, and it may write 4 bytes past that.
    // False when they are not characters it knows how to decode; the caller
    // then decodes the whole text with gb18030ToUtf8, whose answer is always
    // that of a plain iconv conversion.
    bool decode(const char *&in, const char *end, char *&out);

private:
    void *m_iconv = nullptr; // for the four-byte characters, opened on first use
};

// Strict UTF-8: nullopt for invalid sequences.
std::optional<QString> decodeUtf8(const QByteArray &bytes);

// A reply text: UTF-8 first, else GB 18030, else nothing.
std::optional<QString> decodeReply(const QByteArray &bytes);

} // namespace platform
