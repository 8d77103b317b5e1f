// The size and quantity chooser of the page-mode dish pop-up: what its keys
// report, the half portion, and the owner's size preselected.
#include "DishTestEnv.h"

#include "dish/SpecificationCountView.h"
#include "dish/SpecificationView.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

using namespace dishtest;

namespace {

struct Report
{
    QString count;
    FoodItemSpecPtr model;
    bool modelExists = false;
};

class Chooser : public DishTest
{
protected:
    void SetUp() override
    {
        DishTest::SetUp();
        specs = {CatalogueFixture::spec(QStringLiteral("01"), QStringLiteral("38"), QStringLiteral("大份")),
                 CatalogueFixture::spec(QStringLiteral("02"), QStringLiteral("28"), QStringLiteral("中份")),
                 CatalogueFixture::spec(QStringLiteral("03"), QStringLiteral("22"), QStringLiteral("小份"))};
    }
    // A new chooser reporting into `reports`.
    std::unique_ptr<SpecificationCountView> make()
    {
        std::unique_ptr<SpecificationCountView> chooser(SpecificationCountView::viewFromXib());
        EXPECT_TRUE(chooser);
        if (chooser)
            chooser->callBack = [this](const QString &count, const FoodItemSpecPtr &model, bool exists) {
                reports.push_back({count, model, exists});
            };
        return chooser;
    }
    // Presses a key by name: a digit, ".", "del", "plus", "minus" or "half".
    static void press(SpecificationCountView &chooser, const QString &name)
    {
        if (name == QLatin1String("plus"))
            return tap(chooser.addButton);
        if (name == QLatin1String("minus"))
            return tap(chooser.minusButton);
        if (name == QLatin1String("half"))
            return tap(chooser.halfButton);
        const QString title = name == QLatin1String("del") ? QString() : name;
        for (QPushButton *key : chooser.keyBoardView->keys()) {
            if (key->text() == title)
                return tap(key);
        }
        ADD_FAILURE() << "no key " << name.toStdString();
    }
    QStringList counts() const
    {
        QStringList out;
        for (const Report &r : reports)
            out << r.count;
        return out;
    }
    static QList<QPushButton *> marked(const SpecificationCountView &chooser)
    {
        QList<QPushButton *> out;
        for (QPushButton *b : chooser.specView->buttons()) {
            if (b->isChecked())
                out << b;
        }
        return out;
    }

    std::vector<FoodItemSpecPtr> specs;
    std::vector<Report> reports;
};

} // namespace

TEST_F(Chooser, KeySequencesReportTheQuantityText)
{
    struct Case
    {
        QStringList keys;
        QStringList reported;
        QString shown;
    } cases[] = {
        {{"1", ".", "0"}, {"1", "1.", "1"}, "1"},
        {{".", "5"}, {"0.5"}, "0.5"},
        // After a delete the quantity is what the text shows, so plus steps from 1.
        {{"1", "2", "del", "plus"}, {"1", "12", "1", "2"}, "2"},
        {{"5", "del"}, {"5", "1"}, "1"},
        {{"half"}, {"0.5"}, "0.5"},
        {{"half", "plus"}, {"0.5", "2"}, "2"},
        {{"minus"}, {"1"}, "1"},
        // Plus and minus step from the whole part of a typed quantity.
        {{"2", ".", "5", "plus"}, {"2", "2.", "2.5", "3"}, "3"},
        {{"2", ".", "5", "minus"}, {"2", "2.", "2.5", "1"}, "1"},
        {{".", "5", "plus"}, {"0.5", "1"}, "1"},
        // Keys stop at five characters.
        {{"1", "2", "3", "4", "5", "6"}, {"1", "12", "123", "1234", "12345"}, "12345"},
        {{"1", "2", "3", "4", ".", "5"}, {"1", "12", "123", "1234", "1234."}, "1234."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys.join(QLatin1Char(' ')).toStdString());
        reports.clear();
        std::unique_ptr<SpecificationCountView> chooser = make();
        ASSERT_TRUE(chooser);
        chooser->setCount(1.0);
        chooser->setTitlesArr(specs);
        for (const QString &key : c.keys)
            press(*chooser, key);
        EXPECT_EQ(counts(), c.reported);
        EXPECT_EQ(chooser->countLable->text(), c.shown);
        for (const Report &r : reports)
            EXPECT_EQ(r.model, specs[0]) << "no size tapped";
    }
}

TEST_F(Chooser, HalfPortionOnlyForADishThatOffersOne)
{
    // Before a dish is given, and for a dish whose enable_half is empty or
    // "0", there is no half portion to offer.
    std::unique_ptr<SpecificationCountView> fresh = make();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->halfButton->isHidden()) << "hidden until a dish offers it";
    fresh->show();
    EXPECT_FALSE(fresh->halfButton->isVisible());

    for (const char *enableHalf : {"0", "1", ""}) {
        SCOPED_TRACE(enableHalf);
        const bool offered = QByteArray(enableHalf) == "1";
        std::unique_ptr<SpecificationCountView> chooser = make();
        FoodItemPtr dish = looseDish(QStringLiteral("9001"), QStringLiteral("东坡肉"), QStringLiteral("68"),
                                     QStringLiteral("份"));
        dish->enable_half = QString::fromLatin1(enableHalf);
        chooser->setIndexFoodItem(dish);
        EXPECT_EQ(chooser->halfButton->isHidden(), !offered);
        // Another dish, or none, takes the offer back.
        chooser->setIndexFoodItem(nullptr);
        EXPECT_TRUE(chooser->halfButton->isHidden());
    }
}

TEST_F(Chooser, PreselectsTheOwnersSizeWhateverTheOrder)
{
    // The page-mode pop-up editing a line of 小份: count, sizes, "chosen",
    // the sizes again, then the line's size.
    std::unique_ptr<SpecificationCountView> chooser = make();
    ASSERT_TRUE(chooser);
    chooser->setCount(2.0f);
    chooser->setTitlesArr(specs);
    chooser->setModelExists(true);
    chooser->setTitlesArr(specs);
    chooser->setIndexFoodItemSpec(specs[2]);
    EXPECT_EQ(chooser->specView->buttons().size(), 3) << "the earlier buttons are gone";
    EXPECT_EQ(chooser->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^specButton"))).size(), 3);
    EXPECT_EQ(chooser->selectedIndex, 2);
    // The later list of three overrode the owner's flag: no size counts as
    // chosen, so none is shown as chosen.
    EXPECT_TRUE(marked(*chooser).isEmpty());
    press(*chooser, QStringLiteral("plus"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].count, QStringLiteral("3"));
    EXPECT_EQ(reports[0].model, specs[2]);
    EXPECT_FALSE(reports[0].modelExists);
    // The owner's "chosen" after the list marks the line's size and reports it.
    chooser->setModelExists(true);
    ASSERT_EQ(marked(*chooser).size(), 1);
    EXPECT_EQ(marked(*chooser).front()->text(), QStringLiteral("小份"));
    press(*chooser, QStringLiteral("plus"));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].model, specs[2]);
    EXPECT_TRUE(reports[1].modelExists);

    // The other order preselects it too, shown once it counts as chosen; a
    // record equal in content is not it.
    std::unique_ptr<SpecificationCountView> first = make();
    first->setIndexFoodItemSpec(specs[1]);
    first->setTitlesArr(specs);
    EXPECT_EQ(first->selectedIndex, 1);
    EXPECT_TRUE(marked(*first).isEmpty());
    first->setModelExists(true);
    ASSERT_EQ(marked(*first).size(), 1);
    EXPECT_EQ(marked(*first).front()->text(), QStringLiteral("中份"));
    std::unique_ptr<SpecificationCountView> lookalike = make();
    lookalike->setTitlesArr(specs);
    lookalike->setIndexFoodItemSpec(std::make_shared<FoodItemSpec>(*specs[1]));
    EXPECT_EQ(lookalike->selectedIndex, 0);
    EXPECT_TRUE(marked(*lookalike).isEmpty());

    // A tap on the row chooses that size from then on.
    reports.clear();
    tap(chooser->specView->buttons().at(0));
    press(*chooser, QStringLiteral("minus"));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].count, QStringLiteral("4"));
    EXPECT_EQ(reports[1].count, QStringLiteral("3"));
    for (const Report &r : reports) {
        EXPECT_EQ(r.model, specs[0]);
        EXPECT_TRUE(r.modelExists);
    }
    EXPECT_EQ(marked(*chooser).size(), 1);

    // A single size hides the row's caption; a longer list shows it again.
    chooser->setTitlesArr({specs[0]});
    EXPECT_TRUE(chooser->specView->selectedLable->isHidden());
    EXPECT_EQ(chooser->modelExists(), std::optional<bool>(true));
    chooser->setTitlesArr(specs);
    EXPECT_FALSE(chooser->specView->selectedLable->isHidden());
}
