#ifndef TOOLTIP_H
#define TOOLTIP_H

#include "orvanebase_global.h"

#include <QtGui/QIcon>
#include <QtWidgets/QFrame>

class ToolTipPrivate;

// The suite's rich tool tip: an optional bold title, an optional icon and a
// word-wrapped text, one at a time. A tip hides 300 ms after the pointer
// leaves its area, closes at once on clicks, the wheel, focus and activation
// changes, and expires after 10 s plus 40 ms for every character past 100.
class ORVANE_BASE_EXPORT ToolTip : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int margin READ margin WRITE setMargin)

public:
    enum WrapMode
    {
        LabelWrap = 0,
        PaintWrap = 1
    };

    // Replaces (deletes) the current tip.
    ToolTip(const QString &title, const QString &text, const QIcon &icon, QWidget *parent = nullptr);
    ~ToolTip() override;

    static void showToolTip(const QPoint &globalPos, const QString &title, const QString &text,
                            const QIcon &icon = QIcon(), QWidget *widget = nullptr);
    static void hideToolTip();
    static ToolTip *instance();
    static bool isToolTipVisible();
    // When off, tips show no icon whatever is passed.
    static void setIconVisible(bool visible);
    static bool isIconVisible();
    // Read when a tip is created.
    static void setWrapMode(WrapMode mode);
    static WrapMode wordWrap();

    void reuseTip(const QString &title, const QString &text);
    void placeTip(const QPoint &globalPos, QWidget *widget);
    bool tipChanged(const QPoint &pos, const QString &text, const QString &title, QObject *widget);
    // The area of widget (its coordinates) within which the tip stays.
    void setTipRect(QWidget *widget, const QRect &rect);
    void hideTip();
    void closeToolTip();
    void restartExpireTimer();
    bool fadingOut() const;
    // The life time the expire timer was last started with, in milliseconds.
    int expireTimeout() const;

    QString title() const;
    QString text() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    int margin() const;
    void setMargin(int margin);

    QSize sizeHint() const override;

    // The text a label shows for a text with mnemonics.
    static QString removeMnemonics(const QString &text);

public Q_SLOTS:
    void setTitle(const QString &title);
    void setText(const QString &text);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ToolTipPrivate;
    ToolTipPrivate &orv_d() { return *orv_d_ptr; }
    const ToolTipPrivate &orv_d() const { return *orv_d_ptr; }
    ToolTipPrivate *orv_d_ptr;
    Q_DISABLE_COPY(ToolTip)
};

#endif // TOOLTIP_H
