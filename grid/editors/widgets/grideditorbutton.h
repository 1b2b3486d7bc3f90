#ifndef GRIDEDITORBUTTON_H
#define GRIDEDITORBUTTON_H

#include "orvanegrid_global.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

QT_BEGIN_NAMESPACE
class QStyleOptionButton;
QT_END_NAMESPACE

// The flat, glass-textured button of the editor popups (OK, Cancel, Close).
class ORVANE_GRID_EXPORT GridEditorButton : public QAbstractButton
{
public:
    explicit GridEditorButton(QWidget *parent = nullptr);
    ~GridEditorButton() override;

    // When set, the idle button has no background.
    bool autoRise() const;
    void setAutoRaise(bool autoRaise);

    QSize sizeHint() const override;

protected:
    // The widget palette with the grid theme's shades, when the button lives in a grid.
    QPalette getButtonPalette() const;
    void paintTexture(QPainter &painter, const QColor &color, const QRect &rect);
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_autoRaise;
    Q_DISABLE_COPY(GridEditorButton)
};

// A flat push button of the grid's panels; never takes keyboard focus.
class ORVANE_GRID_EXPORT GridToolButton : public QPushButton
{
    Q_OBJECT
public:
    explicit GridToolButton(QWidget *parent = nullptr);
    ~GridToolButton() override;

    bool hasMenu() const { return m_hasMenu; }
    void setHasMenu(bool hasMenu);

    QSize sizeHint() const override;

protected:
    void initStyleOption(QStyleOptionButton *option) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasMenu;
};

// Lets style sheets address the buttons of the group panel by class name.
class ORVANE_GRID_EXPORT GridGroupPanelToolButton : public GridToolButton
{
    Q_OBJECT
public:
    explicit GridGroupPanelToolButton(QWidget *parent = nullptr);
};

#endif // GRIDEDITORBUTTON_H
