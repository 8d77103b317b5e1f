#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace platform {

// What an alert asks: title, message and buttons. As on the tablet's
// platform, the cancel button (when given) has index 0 and the other
// buttons follow from index 1 in order; without a cancel button the other
// buttons start at 0.
struct AlertSpec
{
    QString title;
    QString message;
    QString cancelButton;
    QStringList otherButtons;
    int tag = 0;
    enum class Input { None, PlainText, Secure } input = Input::None;
    QString placeholder; // of the text field, when there is one
    int destructiveButton = -1; // index of a button drawn as a destructive choice
};

// A modal alert shown over the main window. Non-blocking: show() returns at
// once, the completion runs when a button is tapped and the alert closes.
// The alert takes the keyboard while it is open; as it closes, before its
// completion runs, it gives the keyboard back to the text field it took it
// from (TouchFocus::waitForKeyboard says which), when that field is still in
// sight, enabled and editable, no panel was put over it meanwhile, and no
// other alert, overlay or pop-up still open lies over it.
class AlertView : public QWidget
{
    Q_OBJECT
public:
    const AlertSpec &spec() const { return m_spec; }
    QString title() const { return m_spec.title; }
    QString message() const { return m_spec.message; }
    int tag() const { return m_spec.tag; }
    void setTag(int tag) { m_spec.tag = tag; }
    // Button titles in index order (cancel first when there is one).
    QStringList buttonTitles() const;
    int cancelButtonIndex() const; // -1 without a cancel button
    QLineEdit *textField() const { return m_field; }
    QString inputText() const;

    // As a tap on the button with that index (or title): runs the completion
    // and closes the alert.
    void clickButton(int index);
    bool clickButton(const QString &title);

Q_SIGNALS:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class Alerts;
    AlertView(const AlertSpec &spec, QWidget *parent);
    void build();
    void giveKeyboardBack();
    AlertSpec m_spec;
    QLineEdit *m_field = nullptr;
    std::function<void(AlertView *, int)> m_done;
    bool m_answered = false;
};

class Alerts
{
public:
    using Done = std::function<void(AlertView *alert, int buttonIndex)>;

    static AlertView *show(const AlertSpec &spec, Done done = {});
    // The shared notice: title "通知", one button "好".
    static AlertView *notice(const QString &message, std::function<void()> done = {});
    // The confirmation: title "提示", "确定" and "取消"; done(true) on "确定".
    static AlertView *confirm(const QString &message, std::function<void(bool)> done);

    // Alerts still open, oldest first.
    static QList<AlertView *> openAlerts();
    static AlertView *topAlert();
    // The recorder that tests read: every alert shown since the last
    // clearHistory(), kept only while recording is on (tests turn it on; the
    // application, which runs all day, keeps nothing).
    static void setRecordHistory(bool on);
    static QList<AlertSpec> history();
    static void clearHistory();
    // Closes every open alert without running completions or giving the
    // keyboard back (between tests).
    static void dismissAll();

    // Puts the open alerts back on top (after a screen was raised).
    static void raiseOpen();
};

} // namespace platform
