/*
 * Builds and runs modal alerts, each a dimmed cover over the main window with a panel centred on
 * it. Alerts::show makes an AlertView, notes which widget had the keyboard, then shows and focuses
 * the alert and adds it to a process-wide list of open alerts (and its spec to the history while
 * recording). A tap goes through clickButton, which answers once: it drops the alert from the open
 * list, hides it, gives the keyboard back, emits clicked, runs the completion and deletes the
 * alert later. dismissAll closes every open alert without those last three steps.
 */
#include "platform/Alert.h"

#include "platform/ElidingButton.h"
#include "platform/InputShield.h"
#include "platform/Screen.h"
#include "platform/TouchFocus.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <utility>

namespace platform {

namespace {
// Process-wide alert state: open alerts are held by QPointer, so deleted ones read as null;
// history grows only while recording is on.
struct Recorder
{
    QList<QPointer<AlertView>> open;
    QList<AlertSpec> history;
    bool recording = false;
};
Recorder &recorder()
{
    static Recorder r;
    return r;
}

void forgetOpen(AlertView *alert)
{
    auto &open = recorder().open;
    // Walks backwards so removeAt does not skip the next entry; entries whose alert was already
    // deleted are dropped as well.
    for (qsizetype i = open.size() - 1; i >= 0; --i) {
        if (!open[i] || open[i] == alert)
            open.removeAt(i);
    }
}

constexpr int kPanelWidth = 300;
} // namespace

AlertView::AlertView(const AlertSpec &spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(spec)
{
    setObjectName(QStringLiteral("alert"));
    setAttribute(Qt::WA_StyledBackground, false);
    build();
    new InputShield(this);
}

void AlertView::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("alertPanel"));
    panel->setFixedWidth(kPanelWidth);
    panel->setAutoFillBackground(false);
    panel->setStyleSheet(QStringLiteral(
        "#alertPanel { background: #f4f4f4; border-radius: 10px; }"
        "#alertPanel QPushButton { min-height: 36px; border: none; border-top: 1px solid #cfcfcf;"
        " color: #0a60ff; background: transparent; font-size: 16px; }"
        "#alertPanel QPushButton:pressed { background: #e2e2e2; }"
        "#alertPanel QLineEdit { min-height: 26px; border: 1px solid #b8b8b8; background: white; }"));
    outer->addWidget(panel, 0, Qt::AlignCenter);

    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(16, 16, 16, 0);
    box->setSpacing(8);

    auto *title = new QLabel(panel);
    title->setObjectName(QStringLiteral("alertTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setText(m_spec.title);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(17);
    title->setFont(titleFont);
    // An empty title or message is hidden so it leaves no blank gap in the panel.
    title->setVisible(!m_spec.title.isEmpty());
    box->addWidget(title);

    auto *message = new QLabel(panel);
    message->setObjectName(QStringLiteral("alertMessage"));
    message->setTextFormat(Qt::PlainText); // server texts must never be read as markup
    message->setText(m_spec.message);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    QFont messageFont = message->font();
    messageFont.setPixelSize(14);
    message->setFont(messageFont);
    message->setVisible(!m_spec.message.isEmpty());
    box->addWidget(message);

    if (m_spec.input != AlertSpec::Input::None) {
        m_field = new QLineEdit(panel);
        m_field->setObjectName(QStringLiteral("alertField"));
        m_field->setPlaceholderText(m_spec.placeholder);
        if (m_spec.input == AlertSpec::Input::Secure)
            m_field->setEchoMode(QLineEdit::Password);
        box->addWidget(m_field);
    }

    box->addSpacing(6);
    const QStringList titles = buttonTitles();
    // Two buttons side by side, cancel on the left; more than two stacked
    // with cancel at the bottom.
    const bool sideBySide = titles.size() <= 2;
    // Example: a cancel button plus "确定" makes 2 titles, laid side by side; a cancel button plus
    // two others makes 3, stacked.
    QBoxLayout *row = sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                 : static_cast<QBoxLayout *>(new QVBoxLayout);
    row->setContentsMargins(-16, 0, -16, 0);
    row->setSpacing(0);
    QList<QPushButton *> buttons;
    for (int i = 0; i < titles.size(); ++i) {
        // A long title (a serving mode's name) ends in "…" in the panel's
        // width instead of widening the panel past it.
        auto *button = new ElidingButton(titles.at(i), panel);
        // An ignored horizontal policy keeps a long title from widening the row; the layout alone
        // decides the button width.
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        button->setProperty("alertIndex", i);
        button->setFocusPolicy(Qt::NoFocus);
        if (i == cancelButtonIndex()) {
            QFont f = button->font();
            f.setBold(true);
            button->setFont(f);
        }
        if (i == m_spec.destructiveButton)
            button->setStyleSheet(QStringLiteral("color: #ff3b30;"));
        // Each button captures its own index in title order, so the index passed on stays right
        // after the reordering below.
        connect(button, &QPushButton::clicked, this, [this, i] { clickButton(i); });
        buttons.append(button);
    }
    // Only the on-screen order changes: a stacked cancel button moves to the bottom, yet it still
    // reports index 0.
    if (!sideBySide && cancelButtonIndex() == 0 && !buttons.isEmpty())
        buttons.move(0, buttons.size() - 1);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    box->addLayout(row);
}

QStringList AlertView::buttonTitles() const
{
    QStringList titles;
    if (!m_spec.cancelButton.isEmpty())
        titles.append(m_spec.cancelButton);
    titles.append(m_spec.otherButtons);
    return titles;
}

int AlertView::cancelButtonIndex() const
{
    return m_spec.cancelButton.isEmpty() ? -1 : 0;
}

QString AlertView::inputText() const
{
    return m_field ? m_field->text() : QString();
}

void AlertView::clickButton(int index)
{
    // m_answered makes a second tap, or a call from code, do nothing; an index outside the titles
    // is ignored.
    if (m_answered || index < 0 || index >= buttonTitles().size())
        return;
    m_answered = true;
    // Removed from the open list before the completion runs, so topAlert inside the completion no
    // longer returns this alert.
    forgetOpen(this);
    hide();
    // Before the completion, which may move the keyboard itself or open the
    // next alert (that one then records the field given back).
    giveKeyboardBack();
    Q_EMIT clicked(index);
    // The completion may show the next alert; this one stays alive until
    // the event loop deletes it, so the completion can still read it.
    auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(this, index);
    deleteLater();
}

void AlertView::giveKeyboardBack()
{
    TouchFocus::giveKeyboardBack(this);
}

bool AlertView::clickButton(const QString &title)
{
    // The first button with that title wins; false when no button has it or the alert has already
    // been answered.
    const int index = buttonTitles().indexOf(title);
    if (index < 0 || m_answered)
        return false;
    clickButton(index);
    return true;
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A translucent black over the whole window, which the alert covers, dims the screen behind
    // the panel.
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
}

AlertView *Alerts::show(const AlertSpec &spec, Done done)
{
    QWidget *window = ScreenHost::window();
    // Recorded before the alert shows: covered by it, the field gives up
    // the keyboard.
    QWidget *keyboardBefore = window->focusWidget();
    auto *alert = new AlertView(spec, window);
    TouchFocus::waitForKeyboard(alert, keyboardBefore);
    alert->m_done = std::move(done);
    // The alert covers the whole window, so the outer layout centres the panel in it.
    alert->setGeometry(window->rect());
    alert->show();
    alert->raise();
    // Focus goes to the text field when there is one, otherwise to the alert, so typing no longer
    // reaches the screen behind.
    if (alert->m_field)
        alert->m_field->setFocus();
    else
        alert->setFocus();
    recorder().open.append(alert);
    if (recorder().recording)
        recorder().history.append(spec);
    return alert;
}

AlertView *Alerts::notice(const QString &message, std::function<void()> done)
{
    AlertSpec spec;
    spec.title = QStringLiteral("通知");
    spec.message = message;
    spec.cancelButton = QStringLiteral("好");
    return show(spec, [done = std::move(done)](AlertView *, int) {
        if (done)
            done();
    });
}

AlertView *Alerts::confirm(const QString &message, std::function<void(bool)> done)
{
    AlertSpec spec;
    spec.title = QStringLiteral("提示");
    spec.message = message;
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("确定")};
    // The cancel button has index 0 and "确定" has index 1, so any answer but "确定" gives
    // done(false).
    return show(spec, [done = std::move(done)](AlertView *, int index) {
        if (done)
            done(index == 1);
    });
}

QList<AlertView *> Alerts::openAlerts()
{
    QList<AlertView *> result;
    for (const auto &alert : recorder().open) {
        if (alert)
            result.append(alert);
    }
    return result;
}

AlertView *Alerts::topAlert()
{
    const auto open = openAlerts();
    // The last open alert is the newest.
    return open.isEmpty() ? nullptr : open.last();
}

void Alerts::setRecordHistory(bool on)
{
    recorder().recording = on;
    // Turning recording off also empties the history.
    if (!on)
        recorder().history.clear();
}

QList<AlertSpec> Alerts::history() { return recorder().history; }
void Alerts::clearHistory() { recorder().history.clear(); }

void Alerts::dismissAll()
{
    const auto open = openAlerts();
    // The list is emptied first; each alert is then marked answered and its completion dropped, so
    // a later clickButton on it does nothing.
    recorder().open.clear();
    for (AlertView *alert : open) {
        // Drops the keyboard record that waitForKeyboard made, so nothing is given back.
        TouchFocus::forgetWaiting(alert);
        alert->m_answered = true;
        alert->m_done = nullptr;
        alert->hide();
        alert->deleteLater();
    }
}

void Alerts::raiseOpen()
{
    // Raised oldest first, so the newest alert ends up on top.
    for (AlertView *alert : openAlerts())
        alert->raise();
}

} // namespace platform
