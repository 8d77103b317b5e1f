/*
 * Lays twelve square buttons titled from kTitles in a three-column grid and routes every click
 * through buttonClick to the delegate. The delegate is kept twice: as its QObject in a QPointer
 * and as the interface pointer. Once that object is destroyed, delegate() returns null and taps go
 * nowhere.
 */
#include "foundation/KeyBoardView.h"

#include "foundation/BundleImages.h"

#include <QPixmap>
#include <QPushButton>

namespace {

// Index 9 is the point, 10 the zero and 11 the delete key, which has the empty title.
const char *const kTitles[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", ""};

// Black title, white face, light grey border of 2 points, corner radius 4.
const char *const kKeyStyle = "QPushButton { color: black; background-color: white;"
                              " border: 2px solid #aaaaaa; border-radius: 4px; }";

} // namespace

KeyBoardView::KeyBoardView(const QRectF &frame, QWidget *parent)
    : QWidget(parent)
{
    const int width = int(frame.width());
    setGeometry(int(frame.x()), int(frame.y()), width, int(frame.height()));
    setAutoFillBackground(false);

    // Three keys and two 2-point gaps fill the width. A width of 304 gives sides of 100 and a
    // pitch of 102, so the columns start at 0, 102 and 204.
    const int side = (width - 4) / 3;
    const int pitch = side + 2;
    for (int i = 0; i < 12; ++i) {
        auto *key = new QPushButton(QString::fromLatin1(kTitles[i]), this);
        key->setObjectName(i == 11 ? QStringLiteral("keyDel") : QStringLiteral("key%1").arg(QLatin1String(kTitles[i])));
        key->setProperty("tag", 0);
        key->setFocusPolicy(Qt::NoFocus);
        key->setGeometry((i % 3) * pitch, (i / 3) * pitch, qMax(0, side), qMax(0, side));
        key->setStyleSheet(QLatin1String(kKeyStyle));
        if (i == 11) {
            const QImage icon = BundleImages::imageNamed(QStringLiteral("icon_del"));
            key->setIcon(QPixmap::fromImage(icon));
            key->setIconSize(icon.size());
        }
        // clicked is sent only when the press ends inside the key.
        connect(key, &QPushButton::clicked, this, &KeyBoardView::buttonClick);
        m_keys.append(key);
    }
}

KeyBoardViewDelegate *KeyBoardView::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

void KeyBoardView::setDelegate(KeyBoardViewDelegate *delegate)
{
    // A delegate that is not also a QObject is not kept at all.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegate = m_delegateObject ? delegate : nullptr;
}

void KeyBoardView::buttonClick()
{
    auto *key = qobject_cast<QPushButton *>(sender());
    if (KeyBoardViewDelegate *target = delegate(); target && key)
        target->clickNumberPad(key);
}
