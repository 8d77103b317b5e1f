// The base-data reader: the server's GB 18030 file to the catalogues.
// Besides crashes it checks the fast paths against their references: the
// run-by-run decoder gives exactly what one whole-text iconv gives, the
// one-pass clean-up exactly what the step-by-step clean-up gives, the
// decoding with the clean-up in its scan exactly what the two one after the
// other give, and the document the in-place parser reads holds exactly what
// QJsonDocument makes of the text, down to the catalogues read from it.
#include "CatalogueDump.h"
#include "FuzzSupport.h"

#include "basedata/BaseDataDocument.h"
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/TextCodec.h"

#include <QJsonDocument>
#include <QJsonObject>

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

QByteArray describe(const std::optional<BaseDataDocument> &document)
{
    if (!document)
        return "(refused)";
    return QJsonDocument(document->root().toJsonValue().toObject()).toJson(QJsonDocument::Compact);
}

// The document both parsers make of the text, and what QJsonDocument itself
// makes of it.
void compareParsers(const std::optional<BaseDataDocument> &fast, const std::optional<BaseDataDocument> &qt,
                    const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument reference = QJsonDocument::fromJson(text, &error);
    const bool readable = error.error == QJsonParseError::NoError && reference.isObject();
    if (fast.has_value() != readable || qt.has_value() != readable)
        fuzzsupport::fail("the parsers disagree on whether the text is a JSON object", describe(fast), describe(qt));
    if (!readable)
        return;
    const QString want = testsupport::canonicalJson(reference.object());
    const QString left = testsupport::canonicalJson(fast->root().toJsonValue());
    if (left != want)
        fuzzsupport::fail("the in-place document differs from QJsonDocument's", left.toUtf8(), want.toUtf8());
    const QString right = testsupport::canonicalJson(qt->root().toJsonValue());
    if (right != want)
        fuzzsupport::fail("the copy of QJsonDocument's document differs from it", right.toUtf8(), want.toUtf8());
}

QString readCatalogue(const BaseDataDocument &document)
{
    static MenuData menu;
    menu.clear();
    BaseDataReader(menu).read(document);
    return testsupport::dumpCatalogue(menu);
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

    // The decoding with the clean-up in its scan.
    const std::optional<QByteArray> clean = basedata::decodeCleanText(bytes);
    std::optional<QByteArray> reference = utf8;
    if (reference) {
        if (reference->startsWith("\xEF\xBB\xBF"))
            reference->remove(0, 3);
        basedata::cleanJsonText(*reference);
    }
    if (clean != reference)
        fuzzsupport::fail("decoding with the clean-up differs from decoding, then cleaning up",
                          clean.value_or("(refused)"), reference.value_or("(refused)"));

    // The server's file, read by both parsers, down to the catalogues.
    const auto fast = BaseDataDocument::fromFileBytes(bytes, BaseDataDocument::Parser::InPlace);
    const auto qt = BaseDataDocument::fromFileBytes(bytes, BaseDataDocument::Parser::Qt);
    compareParsers(fast, qt, reference.value_or(QByteArray()));
    if (fast && qt) {
        const QString left = readCatalogue(*fast), right = readCatalogue(*qt);
        if (left != right)
            fuzzsupport::fail("the catalogues read from the two documents differ", left.toUtf8(), right.toUtf8());
    }
    // The same bytes as UTF-8 JSON, which reaches the parsers without the
    // GB 18030 layer.
    compareParsers(BaseDataDocument::fromJson(bytes, BaseDataDocument::Parser::InPlace),
                   BaseDataDocument::fromJson(bytes, BaseDataDocument::Parser::Qt), bytes);
    return 0;
}
