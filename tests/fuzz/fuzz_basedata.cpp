// The base-data reader: the server's GB 18030 file to the catalogues.
// Besides crashes it checks the two fast paths against their references:
// the run-by-run decoder gives exactly what one whole-text iconv gives, and
// the one-pass clean-up gives exactly what the step-by-step clean-up gives.
#include "FuzzSupport.h"

#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/TextCodec.h"

#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

std::optional<QByteArray> wholeTextIconv(const QByteArray &in)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        fuzzsupport::fail("no GB18030 converter");
    QByteArray out(in.size() * 4 + 16, '\0');
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0
              && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(outPtr - out.data());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(bytes);
    const std::optional<QByteArray> whole = wholeTextIconv(bytes);
    if (utf8.has_value() != whole.has_value() || (utf8 && *utf8 != *whole))
        fuzzsupport::fail("run-by-run decoding differs from one iconv", utf8.value_or("(refused)"),
                          whole.value_or("(refused)"));

    if (utf8) {
        const QString reference = MenuTools::clearJsonErrWorld(QString::fromUtf8(*utf8));
        QByteArray cleanedBytes = *utf8;
        basedata::cleanJsonText(cleanedBytes);
        if (QString::fromUtf8(cleanedBytes) != reference)
            fuzzsupport::fail("one-pass clean-up of UTF-8 differs from the reference", cleanedBytes,
                              reference.toUtf8());
        QString cleanedText = QString::fromUtf8(*utf8);
        basedata::cleanJsonText(cleanedText);
        if (cleanedText != reference)
            fuzzsupport::fail("one-pass clean-up of a text differs from the reference", cleanedText.toUtf8(),
                              reference.toUtf8());
    }
    // The text clean-up on any UTF-16 units, lone surrogates included.
    if (size >= 2) {
        QString units(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
        const QString reference = MenuTools::clearJsonErrWorld(units);
        basedata::cleanJsonText(units);
        if (units != reference)
            fuzzsupport::fail("one-pass clean-up of UTF-16 differs from the reference", units.toUtf8(),
                              reference.toUtf8());
    }

    if (const std::optional<QJsonObject> document = BaseDataReader::parseDocument(bytes)) {
        static MenuData menu;
        menu.clear();
        BaseDataReader(menu).read(*document);
    }
    return 0;
}
