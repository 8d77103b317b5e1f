// The modal numeric keypad: what each key sequence shows, what confirm hands
// back and what is refused; how it is presented and closed.
#include "CommaLocale.h"
#include "foundation/InputNumViewCtl.h"
#include "platform/Screen.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

void tap(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    const QPointF centre(widget->rect().center());
    const QPointF global(widget->mapToGlobal(widget->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The key for one character of a sequence: a digit, "." or "<" (delete).
QPushButton *keyFor(InputNumViewCtl *keypad, QChar c)
{
    if (c == QLatin1Char('.'))
        return keypad->key(QStringLiteral("dot"));
    if (c == QLatin1Char('<'))
        return keypad->key(QStringLiteral("del"));
    return keypad->key(QString(c));
}

class KeypadTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        platform::ScreenHost::reset();
        platform::ScreenHost::window()->show();
        presenter = new platform::Screen;
        presenter->makeRoot();
        testsupport::waitUntil([this] { return presenter->isOnScreen(); });
    }
    void TearDown() override
    {
        platform::ScreenHost::reset();
        QApplication::processEvents();
        FreshRootsTest::TearDown();
    }

    // Opens a keypad over the presenter as every presenter does.
    InputNumViewCtl *open(const QString &start)
    {
        InputNumViewCtl *keypad = InputNumViewCtl::showOver(presenter, start, [this](float value) {
            received.append(value);
            keypadShownDuringCallback = presenter->presentedScreen() != nullptr;
        });
        testsupport::waitUntil([keypad] { return keypad->isOnScreen(); });
        return keypad;
    }

    platform::Screen *presenter = nullptr;
    QList<float> received;
    bool keypadShownDuringCallback = false;
};

} // namespace

TEST_F(KeypadTest, KeySequences)
{
    struct Case
    {
        QString start;
        QString keys; // digits, "." and "<" for delete
        QStringList shown; // the text after each key
        std::optional<float> handedBack;
    };
    const Case cases[] = {
        // The decimal rule: one point, then exactly one digit 1 to 9.
        {"2", "50.55", {"5", "50", "50.", "50.5", "50.5"}, 50.5f},
        {"1", "2.05", {"2", "2.", "2.", "2.5"}, 2.5f},
        {"9", "0.9", {"0", "0.", "0.9"}, 0.9f},
        {"1.5", ".", {"1.5"}, 1.5f},
        // The first digit replaces the start text, also after "." or delete.
        {"3", ".4", {"3.", "4"}, 4.0f},
        {"12", "<7", {"1", "7"}, 7.0f},
        {"12345", ".7", {"12345", "7"}, 7.0f},
        // Leading zeros stay; five characters at most.
        {"1", "00", {"0", "00"}, 0.0f},
        {"1", "123456.", {"1", "12", "123", "1234", "12345", "12345", "12345"}, 12345.0f},
        {"1", "1234.5", {"1", "12", "123", "1234", "1234.", "1234."}, 1234.0f},
        // Point and delete on an empty text.
        {"2", "<.3", {"", "", "3"}, 3.0f},
        {"2", "<<", {"", ""}, std::nullopt},
        {"", "", {}, std::nullopt},
        // Confirming the start text as it came.
        {"1.5", "", {}, 1.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(("start '" + c.start + "' keys '" + c.keys + "'").toStdString());
        received.clear();
        InputNumViewCtl *keypad = open(c.start);
        ASSERT_NE(keypad, nullptr);
        EXPECT_EQ(keypad->txtPreNum->text(), c.start);
        for (qsizetype i = 0; i < c.keys.size(); ++i) {
            tap(keyFor(keypad, c.keys[i]));
            EXPECT_EQ(keypad->perNumStr.value_or(QString()), c.shown[i]) << "after key " << i;
            EXPECT_EQ(keypad->txtPreNum->text(), c.shown[i]) << "after key " << i;
        }
        tap(keypad->key(QStringLiteral("sure")));
        if (c.handedBack) {
            ASSERT_EQ(received.size(), 1);
            EXPECT_FLOAT_EQ(received.first(), *c.handedBack);
            EXPECT_TRUE(keypadShownDuringCallback); // called before the keypad closes
            EXPECT_EQ(presenter->presentedScreen(), nullptr);
        } else {
            // Refused: nothing handed back, the keypad stays for a number or close.
            EXPECT_TRUE(received.isEmpty());
            EXPECT_EQ(presenter->presentedScreen(), keypad);
            tap(keypad->key(QStringLiteral("close")));
            EXPECT_EQ(presenter->presentedScreen(), nullptr);
        }
        QApplication::processEvents();
    }
}

TEST_F(KeypadTest, CloseLeavesWithoutAResult)
{
    QPointer<InputNumViewCtl> keypad = open(QStringLiteral("2"));
    tap(keypad->key(QStringLiteral("7")));
    tap(keypad->key(QStringLiteral("close")));
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(presenter->presentedScreen(), nullptr);
    // Released once closed.
    EXPECT_TRUE(testsupport::waitUntil([&] { return keypad.isNull(); }));
}

TEST_F(KeypadTest, PresentedAsADimmedDialogOverThePresenter)
{
    QPointer<InputNumViewCtl> keypad = open(QStringLiteral("1.5"));
    ASSERT_FALSE(keypad.isNull());
    EXPECT_EQ(keypad->presentationStyle(), platform::PresentationStyle::Custom);
    EXPECT_TRUE(presenter->isOnScreen()); // stays visible beneath
    EXPECT_TRUE(presenter->isVisible());
    EXPECT_EQ(platform::ScreenHost::topScreen(), keypad.data());
    EXPECT_EQ(keypad->txtPreNum->text(), QStringLiteral("1.5"));
    EXPECT_EQ(keypad->txtPreNum->textFormat(), Qt::PlainText);

    // Created by its TAG as well.
    std::unique_ptr<platform::Screen> byTag(platform::ScreenRegistry::create(QLatin1String(InputNumViewCtl::TAG)));
    EXPECT_NE(qobject_cast<InputNumViewCtl *>(byTag.get()), nullptr);

    const QImage shot = platform::ScreenHost::window()->grab().toImage();
    const QString dir = QStringLiteral(MENU_BINARY_DIR) + QStringLiteral("/test-output");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/keypad.png")));
    // The whole panel lies inside the window.
    const QRect panel(keypad->mapTo(platform::ScreenHost::window(), QPoint(0, 0)), keypad->size());
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(panel));
}

TEST_F(KeypadTest, ConfirmHandsBackAtMostOnce)
{
    InputNumViewCtl *keypad = open(QStringLiteral("3"));
    keypad->onBtnSureClick();
    keypad->onBtnSureClick();
    EXPECT_EQ(received, QList<float>{3.0f});
}

// Keypad texts are read the same in a locale that writes a decimal comma.
class KeypadNumberInACommaLocale : public foundationtest::CommaLocale
{
};

TEST_F(KeypadNumberInACommaLocale, ReadsLikeStrtofInTheCLocaleButWholeTextOnly)
{
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5"); // the process locale really writes a comma
    struct RestoreLocale
    {
        QLocale saved;
        ~RestoreLocale() { QLocale::setDefault(saved); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    struct Case { QString text; std::optional<float> value; };
    const Case cases[] = {
        {"05", 5.0f}, {"12.", 12.0f}, {"0.5", 0.5f}, {"50.5", 50.5f}, {".5", 0.5f},
        {"", std::nullopt}, {".", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt},
        {"5\t", std::nullopt}, {"0,5", std::nullopt}, {"５", std::nullopt}, {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<float> got = InputNumViewCtl::readNumber(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text.toStdString();
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.value) << c.text.toStdString();
        }
    }
}
