// The GB 18030 codec: bytes that decode give a text that encodes and decodes
// back to itself; any text encodes to bytes that decode to it, a character
// without a GB 18030 form turned into "?" (a lone surrogate, no character
// at all, into U+FFFD as Qt's UTF-8 makes it). The UTF-8 decoding agrees
// with the text decoding, which reads a leading U+FEFF as a byte order mark.
#include "FuzzSupport.h"

#include "platform/TextCodec.h"

#include <QList>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::optional<QString> decoded = platform::decodeGb18030(bytes);
    std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(bytes);
    // The text decoding reads a leading U+FEFF as a byte order mark.
    if (utf8 && utf8->startsWith("\xEF\xBB\xBF"))
        utf8->remove(0, 3);
    if (decoded.has_value() != utf8.has_value() || (decoded && decoded->toUtf8() != *utf8))
        fuzzsupport::fail("decoding to a text and to UTF-8 disagree", decoded ? decoded->toUtf8() : "(refused)",
                          utf8.value_or("(refused)"));
    if (decoded) {
        const QByteArray again = platform::encodeGb18030(*decoded);
        const std::optional<QString> back = platform::decodeGb18030(again);
        const QString want = decoded->startsWith(QChar(0xFEFF)) ? decoded->mid(1) : *decoded;
        if (!back || *back != want)
            fuzzsupport::fail("a decoded text does not survive encoding", decoded->toUtf8(),
                              back ? back->toUtf8() : QByteArray("(refused)"));
    }

    // Any text, also one with replacement characters and lone surrogates.
    for (const QString &text : {QString::fromUtf8(bytes),
                                QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2))}) {
        const QByteArray encoded = platform::encodeGb18030(text);
        const std::optional<QString> back = platform::decodeGb18030(encoded);
        if (!back)
            fuzzsupport::fail("an encoded text cannot be decoded", text.toUtf8(), encoded);
        QList<uint> want = text.toUcs4();
        if (!want.isEmpty() && want.front() == 0xFEFF)
            want.removeFirst(); // read back as a byte order mark
        const QList<uint> got = back->toUcs4();
        bool same = want.size() == got.size();
        for (qsizetype i = 0; same && i < want.size(); ++i)
            same = want[i] == got[i] || got[i] == '?' || (QChar::isSurrogate(want[i]) && got[i] == 0xFFFD);
        if (!same)
            fuzzsupport::fail("a text does not survive encoding", text.toUtf8(), back->toUtf8());
    }

    platform::decodeReply(bytes);
    return 0;
}
