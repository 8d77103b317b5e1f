#pragma once
#include "platform/Screen.h"

#include <QString>

class QLabel;
class QPushButton;

// Stands in for a screen of a subsystem that is not part of the build yet:
// shows the screen's TAG as its title and a back button that closes it.
class PlaceholderScreen : public platform::Screen
{
    Q_OBJECT
    Q_PROPERTY(QString waiterCode MEMBER waiterCode)
    Q_PROPERTY(QString waiterName MEMBER waiterName)
public:
    explicit PlaceholderScreen(const QString &tag, QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    QLabel *titleLabel() const { return m_title; }
    QPushButton *backButton() const { return m_back; }

    // Values a presenter may hand to the real screen (shown under the title).
    QString waiterCode;
    QString waiterName;

    void viewWillAppear(bool animated) override;

    // The screen registered under tag, or a placeholder titled tag.
    static platform::Screen *createOrPlaceholder(const QString &tag);

private:
    QString m_tag;
    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
    QPushButton *m_back = nullptr;
};
