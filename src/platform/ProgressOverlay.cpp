/*
 * Shows a dark rounded box with an optional spinner and wrapping text over a view, blocking input
 * beneath it and taking the keyboard while it shows. showOver builds the overlay as a child of the
 * view, sizes it to the view, moves focus to it and records it in a shared list. remove() undoes
 * this once, hands focus back and deletes it later. Resize events of the view keep the overlay
 * covering it, and a timer drives the spinner only while busy and not removed. A switchable
 * history records each text that differs from the one before.
 */
#include "platform/ProgressOverlay.h"

#include "platform/Alert.h"
#include "platform/InputShield.h"
#include "platform/Screen.h"
#include "platform/TouchFocus.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {

namespace {
// Overlays shown and not yet removed; a QPointer entry turns null if its overlay is deleted
// without remove().
QList<QPointer<ProgressOverlay>> &overlays()
{
    static QList<QPointer<ProgressOverlay>> list;
    return list;
}

constexpr int kBoxMinWidth = 140;
constexpr int kSpinnerSize = 36;
constexpr int kSpokes = 12;
} // namespace

ProgressOverlay::ProgressOverlay(QWidget *view)
    : QWidget(view)
{
    setObjectName(QStringLiteral("progressOverlay"));
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    // Reserves the spinner's height above the label; paintEvent draws the spinner into that space
    // and setBusy resizes it.
    m_spinnerSpace = new QSpacerItem(0, kSpinnerSize + 24, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(m_spinnerSpace);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("progressText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setMaximumWidth(360);
    m_label->setStyleSheet(QStringLiteral("color: white; font-size: 15px;"));
    layout->addWidget(m_label, 0, Qt::AlignHCenter);

    // Each 80 ms tick moves the bright spoke one place, 12 steps per turn, and repaints.
    m_spinTimer = new QTimer(this);
    m_spinTimer->setInterval(80);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });

    // The shield, parented to the overlay, blocks input to widgets beneath it for the overlay's
    // lifetime; the filter on view lets eventFilter follow view's size.
    new InputShield(this);
    view->installEventFilter(this);
}

ProgressOverlay *ProgressOverlay::showOver(QWidget *view, const QString &text, bool animated)
{
    // A null view falls back to the main screen window.
    if (!view)
        view = ScreenHost::window();
    auto *overlay = new ProgressOverlay(view);
    overlay->setText(text);
    overlay->setGeometry(view->rect());
    // Whatever had the keyboard beneath the overlay gives it up while it
    // shows: a text field waits to have it back, so does another widget.
    QWidget *focus = view->window()->focusWidget();
    // When TouchFocus does not take over the focus, a non-text widget inside view that had focus
    // is remembered so that remove() can restore it.
    if (!TouchFocus::waitForKeyboard(overlay, focus) && focus && !TouchFocus::isTextField(focus)
        && (focus == view || view->isAncestorOf(focus)))
        overlay->m_previousFocus = focus;
    overlay->show();
    overlay->raise();
    overlay->setFocus();
    if (overlay->m_busy)
        overlay->m_spinTimer->start(); // nothing fades in, so `animated` changes nothing
    Q_UNUSED(animated);
    overlays().append(overlay);
    if (view == ScreenHost::window())
        Alerts::raiseOpen();
    return overlay;
}

namespace {
QStringList &shownTexts()
{
    static QStringList texts;
    return texts;
}
bool g_recordTexts = false;
} // namespace

void ProgressOverlay::setRecordTextHistory(bool on)
{
    g_recordTexts = on;
    if (!on)
        shownTexts().clear();
}

QStringList ProgressOverlay::textHistory() { return shownTexts(); }
void ProgressOverlay::clearTextHistory() { shownTexts().clear(); }

void ProgressOverlay::setText(const QString &text)
{
    // Consecutive repeats are recorded once: setText("A"), setText("A"), setText("B") records A,
    // B.
    if (g_recordTexts && (shownTexts().isEmpty() || shownTexts().constLast() != text))
        shownTexts().append(text);
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
    // A wrapping label asks for little width: give it its one-line width, up
    // to the maximum, so short texts stay on one line.
    const int oneLine = m_label->fontMetrics().horizontalAdvance(text) + 4;
    // For example, a 200 px text gets a 204 px minimum and stays on one line, while a 500 px text
    // is held to 360 and wraps.
    m_label->setMinimumWidth(std::min(oneLine, m_label->maximumWidth()));
    update();
}

QString ProgressOverlay::text() const { return m_label->text(); }

void ProgressOverlay::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // The spinner space is 60 px while busy and none otherwise; invalidating the layout moves the
    // label to match.
    m_spinnerSpace->changeSize(0, busy ? kSpinnerSize + 24 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
    // A removed overlay never restarts its timer.
    if (busy && !m_removed)
        m_spinTimer->start();
    else
        m_spinTimer->stop();
    update();
}

void ProgressOverlay::remove()
{
    // Repeated calls do nothing, so remove() may be called from several places.
    if (m_removed)
        return;
    m_removed = true;
    auto &list = overlays();
    list.removeAll(QPointer<ProgressOverlay>(this));
    // Also drops entries whose overlay is already deleted.
    list.removeAll(QPointer<ProgressOverlay>());
    m_spinTimer->stop();
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    hide();
    // Only a widget still on display gets the keyboard back: a field that
    // left meanwhile, or that a panel now covers, would take keys nobody
    // sees, and one beneath an alert would take the alert's keys.
    if (!TouchFocus::giveKeyboardBack(this) && m_previousFocus && m_previousFocus->isVisible()
        && !TouchFocus::isBeneathOpenCover(m_previousFocus, this))
        m_previousFocus->setFocus();
    // Deletion waits for the event loop, so the object stays valid for the rest of the current
    // call chain.
    deleteLater();
}

QList<ProgressOverlay *> ProgressOverlay::visibleOverlays()
{
    QList<ProgressOverlay *> result;
    for (const auto &overlay : overlays()) {
        // Entries that were removed or already deleted are skipped.
        if (overlay && !overlay->m_removed)
            result.append(overlay);
    }
    return result;
}

bool ProgressOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Follows the size of the view it covers.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ProgressOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // A dark rounded box holding the spinner and the text.
    const int textHeight = m_label->isVisible() ? m_label->sizeHint().height() + 10 : 0;
    const int textWidth = m_label->isVisible() ? m_label->sizeHint().width() : 0;
    const int boxWidth = std::max(kBoxMinWidth, textWidth + 40);
    // For example, busy with a 200×20 label gives a box 240 wide and 76 + 30 = 106 high; idle
    // without text gives 140×30.
    const int boxHeight = (m_busy ? kSpinnerSize + 40 : 30) + textHeight;
    const QRect box(QPoint((width() - boxWidth) / 2, (height() - boxHeight) / 2), QSize(boxWidth, boxHeight));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawRoundedRect(box, 10, 10);
    if (!m_busy)
        return;

    // The spinner's centre lies 20 + 18 px below the box top, inside the space the layout
    // reserved.
    const QPointF centre(box.center().x() + 0.5, box.top() + 20 + kSpinnerSize / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at m_step has age 0 and is opaque; at age 11 it drops to about 0.22 alpha, so
        // the brightness trails behind the moving head.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor colour(Qt::white);
        colour.setAlphaF(1.0 - age / double(kSpokes) * 0.85);
        painter.save();
        painter.translate(centre);
        painter.rotate(i * 360.0 / kSpokes);
        painter.setBrush(colour);
        // Each spoke is 4 px wide and reaches from an 18 px radius about 10 px inward.
        painter.drawRoundedRect(QRectF(-2, -kSpinnerSize / 2.0, 4, kSpinnerSize / 3.5), 2, 2);
        painter.restore();
    }
}

} // namespace platform
