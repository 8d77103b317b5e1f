#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;

// The memo chip: one collection cell showing one whole-order memo. The
// send-order screen and the page-mode cart screen fill it; each decides
// which memos count as chosen.
class CustSendPaperTabNoCollCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "CustSendPaperTabNoCollCell";

    explicit CustSendPaperTabNoCollCell(QWidget *parent = nullptr);

    QLabel *txtTabMemoName = nullptr;

    // The chip's dark red (0x53, 0x01, 0x01, opaque), black as fallback.
    static QColor chipColor();
    // Sets the text and both colours (every use, so a reused chip takes the
    // new state): chosen white on dark red, else dark red on white.
    void showMemo(const QString &memoInfoName, bool chosen);

    QColor textColor() const;
    QColor backgroundColor() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
