#pragma once
#include <QWidget>
#include <functional>
#include <optional>

class MMImageView;
class MMTapRecognizer;
class QLabel;

// The header of one method kind in the customisation pop-up's list of
// kinds: its title and an arrow; a tap opens the kind.
class HeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit HeaderView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    QLabel *headerName = nullptr;
    MMImageView *selectImage = nullptr;
    std::optional<int> selectIndex;
    std::function<void(int)> selectSectionView;

    // The title as shown: a long kind name ends in "…" before its "[n]".
    void resetView(const QString &title, int section);
    void clickHandleTapGesture(MMTapRecognizer *recognizer);
};
