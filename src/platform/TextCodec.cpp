#include "platform/TextCodec.h"

#include <QList>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {
std::optional<QByteArray> convert(const char *to, const char *from, const QByteArray &in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char *outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            ok = false; // EILSEQ or EINVAL: invalid or truncated input
            break;
        }
    }
    if (ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
        ok = false;
    const qsizetype used = outPtr - out.data();
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(used);
    return out;
}
} // namespace

QByteArray encodeGb18030(const QString &text)
{
    if (auto out = convert("GB18030", "UTF-8", text.toUtf8()))
        return *out;
    // iconv refuses a whole text for one character it has no form for (a few
    // private-use code points, lone surrogates): encode character by
    // character and put "?" for a refused one, so nothing else is lost.
    QByteArray bytes;
    const QList<uint> points = text.toUcs4();
    for (uint point : points) {
        const char32_t one = point;
        const auto part = convert("GB18030", "UTF-8", QString::fromUcs4(&one, 1).toUtf8());
        bytes += part ? *part : QByteArray("?");
    }
    return bytes;
}

std::optional<QString> decodeGb18030(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const auto out = convert("UTF-8", "GB18030", bytes);
    if (!out)
        return std::nullopt;
    return QString::fromUtf8(*out);
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> decodeReply(const QByteArray &bytes)
{
    if (auto utf8 = decodeUtf8(bytes))
        return utf8;
    return decodeGb18030(bytes);
}

} // namespace platform
