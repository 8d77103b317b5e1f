// Views from "interface files", table cells registered by class name, the
// one-line text width and the border colour kept as given.
#include "foundation/BaseView.h"
#include "foundation/CALayer_Addition.h"
#include "foundation/StringExtention.h"
#include "foundation/XibCells.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class HeaderView : public BaseView
{
    Q_OBJECT
public:
    int awakened = 0;
    bool hadChildrenWhenAwakened = false;

protected:
    void awakeFromNib() override
    {
        ++awakened;
        hadChildrenWhenAwakened = !children().isEmpty();
    }
};

class FooterView : public HeaderView
{
    Q_OBJECT
};

namespace member {
class VipInfoCell : public BaseView
{
    Q_OBJECT
};
} // namespace member

QPointer<QObject> secondObject;

} // namespace

TEST(BaseViewTest, ViewFromXibLoadsTheFileNamedAfterTheClass)
{
    // The header's file holds the header (with a child made in the file) and
    // one more object; the footer, a subclass, has a file of its own.
    BaseView::registerXib(QStringLiteral("HeaderView"), [] {
        auto *header = new HeaderView;
        header->setObjectName(QStringLiteral("fromHeaderFile"));
        new QWidget(header);
        auto *extra = new QWidget;
        secondObject = extra;
        return QList<QObject *>{header, extra};
    });
    BaseView::registerXib<FooterView>();

    std::unique_ptr<HeaderView> header(BaseView::viewFromXib<HeaderView>());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->objectName(), QStringLiteral("fromHeaderFile"));
    EXPECT_EQ(header->awakened, 1);
    EXPECT_TRUE(header->hadChildrenWhenAwakened);
    EXPECT_TRUE(secondObject.isNull()); // only the first object is handed out

    std::unique_ptr<FooterView> footer(BaseView::viewFromXib<FooterView>());
    ASSERT_NE(footer, nullptr);
    EXPECT_NE(footer->objectName(), QStringLiteral("fromHeaderFile"));
    EXPECT_EQ(footer->awakened, 1);

    // The name leaves out any namespace.
    EXPECT_EQ(BaseView::bareClassName(member::VipInfoCell::staticMetaObject), QStringLiteral("VipInfoCell"));
}

TEST(BaseViewTest, MissingOrMismatchedFilesGiveNothing)
{
    EXPECT_EQ(BaseView::viewFromXib(QStringLiteral("NoSuchView")), nullptr);
    BaseView::registerXib(QStringLiteral("EmptyFile"), [] { return QList<QObject *>{}; });
    EXPECT_EQ(BaseView::viewFromXib(QStringLiteral("EmptyFile")), nullptr);

    // A file whose first object is of another class: the typed form gives
    // nothing (and the object does not leak).
    QPointer<QObject> stray;
    BaseView::registerXib(QStringLiteral("VipInfoCell"), [&stray] {
        auto *object = new QWidget;
        stray = object;
        return QList<QObject *>{object};
    });
    EXPECT_EQ(BaseView::viewFromXib<member::VipInfoCell>(), nullptr);
    EXPECT_TRUE(stray.isNull());
}

TEST(XibCellsTest, CellsComeFromTheFileRegisteredUnderTheIdentifier)
{
    BaseView::registerXib<member::VipInfoCell>();
    QWidget table;
    EXPECT_EQ(XibCells::dequeueReusableCell(&table, QStringLiteral("VipInfoCell")), nullptr);

    XibCells::registXibCell<member::VipInfoCell>(&table);
    XibCells::registXibCell<member::VipInfoCell>(&table);
    EXPECT_EQ(XibCells::registeredIdentifiers(&table), QStringList{QStringLiteral("VipInfoCell")});

    QWidget *first = XibCells::dequeueReusableCell(&table, QStringLiteral("VipInfoCell"));
    QWidget *second = XibCells::dequeueReusableCell(&table, QStringLiteral("VipInfoCell"));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(qobject_cast<member::VipInfoCell *>(first), nullptr);
    EXPECT_EQ(first->parentWidget(), &table);

    // Another table knows nothing of it.
    QWidget otherTable;
    EXPECT_EQ(XibCells::dequeueReusableCell(&otherTable, QStringLiteral("VipInfoCell")), nullptr);
}

TEST(StringTest, TextWidthMeasuresOneLine)
{
    EXPECT_EQ(String::textWidth(QString()), 0);
    const qreal one = String::textWidth(QStringLiteral("会员"));
    const qreal two = String::textWidth(QStringLiteral("会员会员"));
    EXPECT_GT(one, 15); // two characters of a 15-point font
    EXPECT_NEAR(two, 2 * one, 1.0);
    // A line break does not start a second line: the width keeps growing.
    EXPECT_GT(String::textWidth(QStringLiteral("会员\n会员")), one);
}

TEST(CALayerAdditionTest, TheColourGivenIsKeptAndApplied)
{
    QWidget view;
    EXPECT_FALSE(CALayer_Addition::borderColorFromUIColor(&view).isValid());

    view.setStyleSheet(QStringLiteral("border: 1px solid; border-color: blue;"));
    CALayer_Addition::setBorderColorFromUIColor(&view, QColor(209, 23, 23));
    EXPECT_EQ(view.styleSheet().count(QStringLiteral("border-color")), 1);
    EXPECT_TRUE(view.styleSheet().contains(QStringLiteral("rgba(209, 23, 23, 255)")));

    // Changed by other means: the property still answers with what it was given.
    CALayer_Addition::setBorderColorFromUI(&view, Qt::green);
    EXPECT_EQ(CALayer_Addition::borderColorFromUIColor(&view), QColor(209, 23, 23));
}

#include "test_baseview.moc"
