#ifndef RIBBONBUTTON_H
#define RIBBONBUTTON_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QToolButton>

class RibbonButtonPrivate;

// The tool button the ribbon shows for an action. Its shape and size come
// from the style, which recognises it by class name and reads "wordWrap".
class ORVANE_RIBBON_EXPORT RibbonButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool largeIcon READ isLargeIcon WRITE setLargeIcon)
    Q_PROPERTY(bool simplified READ simplifiedMode WRITE setSimplifiedMode)
public:
    explicit RibbonButton(QWidget *parent = nullptr);
    ~RibbonButton() override;

    bool wordWrap() const;
    void setWordWrap(bool wrap);
    // Only stores the flag; the icon size follows at the next refresh.
    bool isLargeIcon() const;
    void setLargeIcon(bool large);
    bool simplifiedMode() const;
    void setSimplifiedMode(bool simplified);

    // Forgets the cached size after the caller changed action or text.
    void changed();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;
    void initStyleOption(QStyleOptionToolButton *option) const override;
    void updateIconSize();

private:
    friend class RibbonButtonPrivate;
    RibbonButtonPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonButton)
};

#endif // RIBBONBUTTON_H
