// The parsed base-data document: what the in-place parser makes of a text
// against what QJsonDocument makes of it, value for value and down to the
// catalogues, on the texts where the two parsers differ; and the decoding
// with the clean-up in its scan against decoding, then cleaning up.
#include "BaseDataTestSupport.h"
#include "support/CatalogueDump.h"

#include "LargeMenu.h"
#include "basedata/BaseDataDocument.h"
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "platform/TextCodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace basedatatest;

namespace {

using Parser = BaseDataDocument::Parser;

// A small menu around one dish whose name, order on a page and one extra
// member of the element come from the case.
QString menu(const QString &name, const QString &orderNo = QStringLiteral("\"1\""),
             const QString &extra = QStringLiteral("\"extra\":\"x\""))
{
    return QStringLiteral(R"({"kind_group_list":[{"no":"10","name":"中餐"}],
 "kind_group_detail_list":[{"kind_group_no":"10","kind_no":"101"},{"kind_group_no":"10","kind_no":"102"}],
 "kind_list":[{"no":"101","name":"热菜"},{"no":"102","name":"凉菜"}],
 "item_list":[{"no":"D1","kind_no":"101","name":"%1","price":"8","unit":"份",%3}],
 "menu_page_list":[{"page_id":"1","page_no":"P1","mode_id":"1","mode_no":"1","order_no":"1","kind_no":"101"}],
 "menu_detail_list":[{"page_id":"1","page_no":"P1","item_id":"1","item_no":"D1","order_no":%2}],
 "item_pic_list":[{"item_no":"D1","pic_name":"D1.jpg","pic_size":"100",%3}]})")
        .arg(name, orderNo, extra);
}

QString catalogue(const BaseDataDocument &document)
{
    MenuData menuData;
    BaseDataReader reader(menuData);
    reader.setRecordVersion(false);
    reader.read(document);
    auto pictures = std::make_shared<T12BaseData>(menuData);
    pictures->appendPictures(document);
    return testsupport::dumpCatalogue(menuData);
}

struct Reading
{
    bool readable = false;  // what QJsonDocument says of the cleaned text
    bool readByQt = false;  // whether the in-place parser left the text to QJsonDocument
};

// Reads the server's bytes both ways and checks them against each other and
// against QJsonDocument's own object.
Reading readBothWays(const QByteArray &bytes)
{
    Reading reading;
    const std::optional<QByteArray> text = basedata::decodeCleanText(bytes);
    QJsonParseError error;
    const QJsonDocument reference = QJsonDocument::fromJson(text.value_or(QByteArray()), &error);
    reading.readable = text && error.error == QJsonParseError::NoError && reference.isObject();

    const auto fast = BaseDataDocument::fromFileBytes(bytes, Parser::InPlace);
    const auto qt = BaseDataDocument::fromFileBytes(bytes, Parser::Qt);
    EXPECT_EQ(fast.has_value(), reading.readable);
    EXPECT_EQ(qt.has_value(), reading.readable);
    if (!fast || !qt)
        return reading;
    reading.readByQt = fast->readByQt();
    const QString want = testsupport::canonicalJson(reference.object());
    EXPECT_EQ(testsupport::canonicalJson(fast->root().toJsonValue()), want);
    EXPECT_EQ(testsupport::canonicalJson(qt->root().toJsonValue()), want);
    EXPECT_EQ(catalogue(*fast), catalogue(*qt));
    return reading;
}

} // namespace

TEST(DocumentReading, BothParsersGiveTheSameDocument)
{
    struct Case
    {
        const char *what;
        QString json;
        bool readable;
        bool readByQt;
    };
    // Inside the top-level object, item_list and its element: 1021 arrays
    // make 1024 levels, the most QJsonDocument takes.
    const QString deepest = QString(1021, QLatin1Char('[')) + QString(1021, QLatin1Char(']'));
    const QString tooDeep = QString(1022, QLatin1Char('[')) + QString(1022, QLatin1Char(']'));
    const Case cases[] = {
        {"a server's file", menu(QStringLiteral("红烧肉")), true, false},
        {"escapes the in-place parser reads", menu(QStringLiteral(R"(红\"烧\\肉\/\u0041\n)")), true, false},
        {"a pair of escaped surrogates", menu(QStringLiteral(R"(\ud83d\ude00菜)")), true, false},
        {"a lone low surrogate", menu(QStringLiteral(R"(菜\udc00)")), true, false},
        {"a lone high surrogate", menu(QStringLiteral(R"(菜\ud800)")), true, true},
        {"a carriage return inside a string", menu(QStringLiteral("红\r烧")), true, true},
        {"a control character inside a string", menu(QStringLiteral("红\x01烧")), true, true},
        {"a NUL inside a string", menu(QStringLiteral("红") + QChar(0) + QStringLiteral("烧")), true, true},
        {"an unknown escape", menu(QStringLiteral(R"(红\x烧\')")), true, true},
        {"a byte order mark starting a string", menu(QStringLiteral("\uFEFF菜")), true, true},
        {"an escaped byte order mark", menu(QStringLiteral(R"(\ufeff菜)")), true, true},
        {"a text that is only a byte order mark", menu(QStringLiteral("\uFEFF")), true, true},
        {"a byte order mark inside a string", menu(QStringLiteral("菜\uFEFF菜")), true, false},
        {"a key given twice: the last counts", menu(QStringLiteral("菜"), QStringLiteral("\"1\""),
                                                    QStringLiteral(R"("name":"改","name":"再改")")),
         true, false},
        {"a list given twice: the last counts",
         menu(QStringLiteral("菜")).chopped(1) + QStringLiteral(R"(,"item_list":[{"no":"D2","kind_no":"101","name":"二","price":"1","unit":"份"}]})"),
         true, false},
        {"order numbers as JSON numbers", menu(QStringLiteral("菜"), QStringLiteral("3.0")), true, false},
        {"a negative zero", menu(QStringLiteral("菜"), QStringLiteral("-0")), true, false},
        {"an exponent", menu(QStringLiteral("菜"), QStringLiteral("1e2")), true, false},
        {"an integer beyond 64 bits", menu(QStringLiteral("菜"), QStringLiteral("123456789012345678901234")), true, false},
        {"a number the in-place parser refuses: 1.", menu(QStringLiteral("菜"), QStringLiteral("1.")), true, true},
        {"a number the in-place parser refuses: .5", menu(QStringLiteral("菜"), QStringLiteral(".5")), true, true},
        {"a number beyond a double", menu(QStringLiteral("菜"), QStringLiteral("1e400")), false, false},
        {"a number below a double", menu(QStringLiteral("菜"), QStringLiteral("1e-400")), false, false},
        {"nesting 1024 levels deep", menu(QStringLiteral("菜"), QStringLiteral("1"), QStringLiteral("\"a\":") + deepest),
         true, false},
        {"nesting 1025 levels deep", menu(QStringLiteral("菜"), QStringLiteral("1"), QStringLiteral("\"a\":") + tooDeep),
         false, false},
        {"a NUL after the object", menu(QStringLiteral("菜")) + QChar(0), false, false},
        {"garbage after the object", menu(QStringLiteral("菜")) + QStringLiteral("x"), false, false},
        {"two byte order marks", QStringLiteral("\uFEFF\uFEFF") + menu(QStringLiteral("菜")), true, false},
        {"three byte order marks", QStringLiteral("\uFEFF\uFEFF\uFEFF") + menu(QStringLiteral("菜")), false, false},
        {"an array at the top", QStringLiteral("[1]"), false, false},
        {"an empty text", QString(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Reading reading = readBothWays(gb(c.json));
        EXPECT_EQ(reading.readable, c.readable);
        EXPECT_EQ(reading.readByQt, c.readByQt);
    }
}

TEST(DocumentReading, TheSampleRestaurantAndTheLargeMenuAreReadInPlace)
{
    // QJsonDocument takes over any text the in-place parser leaves to it;
    // the server's own files must not need it, or the load is as slow as
    // before.
    const QByteArray sample = readFile(sampleFile());
    const Reading reading = readBothWays(sample);
    EXPECT_TRUE(reading.readable);
    EXPECT_FALSE(reading.readByQt);

    QTemporaryDir dir;
    ASSERT_TRUE(possimgen::writeLargeMenu(dir.path(), possimgen::LargeMenuShape::scaled(500)));
    const auto large = BaseDataDocument::read(dir.path() + QStringLiteral("/") + Constance::E_JCSJ);
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->readByQt());
}

TEST(DocumentReading, DecodingWithTheCleanUpInItsScanMatchesTheTwoSteps)
{
    const auto twoSteps = [](const QByteArray &bytes) -> std::optional<QByteArray> {
        std::optional<QByteArray> utf8 = platform::gb18030ToUtf8(bytes);
        if (!utf8)
            return std::nullopt;
        if (utf8->startsWith("\xEF\xBB\xBF"))
            utf8->remove(0, 3);
        basedata::cleanJsonText(*utf8);
        return utf8;
    };
    const QByteArray cases[] = {
        gb(QStringLiteral("{\r\n\t\"名\":\"红\\r\\n烧\"\n\r}")),
        gb(QStringLiteral("红\\r\\n\\r\\n烧\\\\r\\n\\r\\r\n\n\\n")),
        gb(QStringLiteral("\\\r\nr\\n 菜\\r菜\\n")), // a backslash left by a removed line break
        gb(QStringLiteral("\uFEFF{}")),                // the byte order mark is dropped
        gb(QStringLiteral("{}\uFEFF")),
        gb(QString::fromUtf8("\xF0\xA0\x80\x80 \xE2\x82\xAC")), // four-byte characters
        QByteArray("\x81\x5C\r\n\x81\x5C", 6),         // a trail byte that is a backslash in ASCII
        QByteArray("ok\x81\x20", 4),                   // not GB 18030
        QByteArray("\x84\x31\xA5", 3),
        QByteArray(),
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(basedata::decodeCleanText(bytes), twoSteps(bytes));
    }
}
