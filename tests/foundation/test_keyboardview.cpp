// The code-drawn key pad: its layout from the frame's width and the taps it
// hands to its delegate.
#include "foundation/KeyBoardView.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void tap(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    sendMouse(widget, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}

class RecordingDelegate : public QObject, public KeyBoardViewDelegate
{
public:
    QList<QPushButton *> taps;
    void clickNumberPad(QPushButton *key) override { taps.append(key); }
};

class PlainDelegate : public KeyBoardViewDelegate
{
public:
    int taps = 0;
    void clickNumberPad(QPushButton *) override { ++taps; }
};

const QStringList kTitles = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", ""};

} // namespace

TEST(KeyBoardViewTest, KeysAreLaidOutFromTheFrameWidth)
{
    struct Case { QRectF frame; int side; };
    const Case cases[] = {
        {QRectF(370, 15, 220, 300), 72}, // the chooser's frame: pitch 74, grid 220 x 294
        {QRectF(0, 0, 100, 100), 32},    // the fourth row stands below a 100-high frame
        {QRectF(0, 0, 220.9, 300), 72},  // the fraction is dropped
        {QRectF(0, 0, 7, 50), 1},        // the smallest width with visible keys
    };
    for (const Case &c : cases) {
        KeyBoardView view(c.frame);
        const QList<QPushButton *> keys = view.keys();
        ASSERT_EQ(keys.size(), 12);
        // Children in key order.
        const QList<QPushButton *> children = view.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
        EXPECT_EQ(children, keys);
        const int pitch = c.side + 2;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(keys[i]->geometry(), QRect((i % 3) * pitch, (i / 3) * pitch, c.side, c.side))
                << "width " << c.frame.width() << " key " << i;
            EXPECT_EQ(keys[i]->text(), kTitles[i]);
        }
        EXPECT_EQ(keys[11]->geometry().bottom() + 1, 4 * c.side + 6);
        EXPECT_EQ(keys[11]->geometry().right() + 1, 3 * c.side + 4);
    }
    // Only the delete key shows a picture.
    KeyBoardView view(QRectF(0, 0, 220, 300));
    EXPECT_FALSE(view.keys()[11]->icon().isNull());
    EXPECT_TRUE(view.keys()[10]->icon().isNull());

    // A later frame change leaves the keys where they are.
    const QRect before = view.keys()[5]->geometry();
    view.setGeometry(0, 0, 400, 500);
    EXPECT_EQ(view.keys()[5]->geometry(), before);
}

TEST(KeyBoardViewTest, TapsGoToTheDelegateAsTheTappedKey)
{
    KeyBoardView view(QRectF(0, 0, 220, 300));
    view.show();
    RecordingDelegate delegate;
    view.setDelegate(&delegate);
    EXPECT_EQ(view.delegate(), &delegate);

    QPushButton *five = view.keys()[4];
    QPushButton *del = view.keys()[11];
    tap(five);
    tap(del);
    tap(five);
    ASSERT_EQ(delegate.taps.size(), 3);
    EXPECT_EQ(delegate.taps[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(delegate.taps[1]->text(), QString());
    EXPECT_EQ(delegate.taps[2], five); // the same object on every tap of a key

    // Pressing and sliding off before lifting sends nothing.
    sendMouse(five, QEvent::MouseButtonPress, five->rect().center(), Qt::LeftButton);
    sendMouse(five, QEvent::MouseMove, QPoint(five->width() + 30, five->height() / 2), Qt::LeftButton);
    sendMouse(five, QEvent::MouseButtonRelease, QPoint(five->width() + 30, five->height() / 2), Qt::NoButton);
    EXPECT_EQ(delegate.taps.size(), 3);
}

TEST(KeyBoardViewTest, TheDelegateIsHeldWeakly)
{
    KeyBoardView view(QRectF(0, 0, 220, 300));
    view.show();
    // No delegate: a tap is dropped.
    tap(view.keys()[0]);

    auto delegate = std::make_unique<RecordingDelegate>();
    view.setDelegate(delegate.get());
    tap(view.keys()[0]);
    EXPECT_EQ(delegate->taps.size(), 1);
    delegate.reset();
    EXPECT_EQ(view.delegate(), nullptr);
    tap(view.keys()[0]); // the gone delegate is not called

    // A delegate that is not a QObject cannot be held weakly: it is refused.
    PlainDelegate plain;
    view.setDelegate(&plain);
    EXPECT_EQ(view.delegate(), nullptr);
    tap(view.keys()[1]);
    EXPECT_EQ(plain.taps, 0);

    // Cleared by the owner.
    RecordingDelegate other;
    view.setDelegate(&other);
    view.setDelegate(nullptr);
    tap(view.keys()[1]);
    EXPECT_TRUE(other.taps.isEmpty());
}

TEST(KeyBoardViewTest, LooksLikeAKeyPad)
{
    QWidget host;
    host.resize(240, 320);
    host.setStyleSheet(QStringLiteral("background: #f0e6d2;"));
    new KeyBoardView(QRectF(10, 10, 220, 300), &host);
    const QImage shot = host.grab().toImage();
    const QString dir = QStringLiteral(MENU_BINARY_DIR) + QStringLiteral("/test-output");
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/keyboardview.png")));
    // White key faces inside a light grey border; the gap shows the host.
    EXPECT_EQ(shot.pixelColor(10 + 36, 10 + 8), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(10 + 73, 10 + 36), QColor(0xf0, 0xe6, 0xd2));
}
