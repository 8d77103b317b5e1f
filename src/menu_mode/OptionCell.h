#pragma once
#include "menu_mode/MMTableView.h"

#include <QString>

class MMImageView;
class QLabel;

// A row of the customisation pop-up's option tables: a name, a description
// (the memo's surcharge) and the chosen or not-chosen picture. RadioCell
// rows choose one of their table, MultiCell rows any number.
class OptionCell : public MMTableViewCell
{
    Q_OBJECT
public:
    QLabel *describeTextLabel = nullptr;
    MMImageView *selectImageView = nullptr;

    void resetView(const QString &name, const QString &describeText, bool selectFlag);
    QLabel *nameLabel() const { return m_name; }
    bool isChosen() const { return m_chosen; }

protected:
    OptionCell(const QString &reuseIdentifier, const QColor &nameColour, const QString &chosenImage,
               const QString &freeImage, QWidget *parent);
    void layoutSubviews() override;

private:
    QLabel *m_name = nullptr;
    QString m_chosenImage;
    QString m_freeImage;
    bool m_chosen = false;
};

class RadioCell : public OptionCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "RadioCell";
    explicit RadioCell(const QString &reuseIdentifier = QLatin1String(TAG), QWidget *parent = nullptr);
    QLabel *radioNameLabel = nullptr;
};

class MultiCell : public OptionCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MultiCell";
    explicit MultiCell(const QString &reuseIdentifier = QLatin1String(TAG), QWidget *parent = nullptr);
    QLabel *multiNameLabel = nullptr;
};
