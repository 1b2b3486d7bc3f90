#ifndef NAVIGATIONBAR_H
#define NAVIGATIONBAR_H

#include "orvanenavigation_global.h"

#include <QtGui/QIcon>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

class QAction;
class NavigationToolButton;
class NavigationMainMenu;
class NavigationSidePane;
class NavigationBarPrivate;

// The command strip of a navigation window: one tool button per action, a
// few special buttons, and at most one open menu beside the bar. It sits in
// its parent's CustomLayout, whose bar area decides its orientation; the
// buttons shrink step by step, from the last, when the bar runs out of room.
// Menu mode lists the collapsed buttons in an overflow menu at the bar's
// end; Popup mode shows them as squares that open their content, and lists
// in that menu only those that still do not fit.
class ORVANE_NAVIGATION_EXPORT NavigationBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(OverflowMode overflowMode READ overflowMode WRITE setOverflowMode)
public:
    enum NavigationIcon
    {
        System = 0,
        Shelf = 1,
        Home = 2,
        MRU = 3,
        New = 4,
        Delete = 5,
        Settings = 6,
        Question = 7,
        Help = 8
    };
    Q_ENUM(NavigationIcon)

    enum OverflowMode
    {
        Popup = 0,
        Menu = 1
    };
    Q_ENUM(OverflowMode)

    explicit NavigationBar(QWidget *parent = nullptr);
    ~NavigationBar() override;

    // Only QWidget's own form is kept: its templates would outbid the
    // overloads below for menus of derived types.
    void addAction(QAction *action) { QWidget::addAction(action); }
    // The bar keeps none of the menus: they are usually children of the
    // bar's parent.
    QAction *addAction(const QIcon &icon, const QString &text = QString(), QWidget *menu = nullptr);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QWidget *menu = nullptr);
    QAction *addAction(NavigationIcon icon, const QString &text = QString(), QWidget *menu = nullptr);
    // The bar's button takes ownership of the widget.
    QAction *addWidget(QWidget *widget, const QIcon &icon = QIcon());
    QAction *addSeparator();
    QAction *addSystemButton(const QString &text = QString());
    QAction *addLogoButton(const QIcon &icon);
    QAction *addMainMenuButton(NavigationMainMenu *mainMenu = nullptr);
    QAction *addHelpButton(NavigationSidePane *pane);

    void addButton(NavigationToolButton *button);
    // The button survives, hidden and without parent.
    void removeButton(NavigationToolButton *button);
    void removeButtonByIndex(int index);
    NavigationToolButton *buttonByAction(QAction *action) const;
    NavigationToolButton *buttonByIndex(int index) const;
    int buttonCount() const;
    void clear();

    static QIcon createIcon(NavigationIcon icon);

    OverflowMode overflowMode() const;
    void setOverflowMode(OverflowMode mode);

    QSize sizeHint() const override;

    // Where the last layout pass put the separators (0: none) and how wide
    // the side panes of each side want to be.
    int separatorPosition(int index) const;
    int sidePaneWidth(Qt::Alignment alignment) const;

public Q_SLOTS:
    void parentChanged();

protected:
    Qt::Orientation orientation() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *currentMenu() const;
    void setCurrentMenu(QWidget *menu);
    QRect calcMenuRect() const;
    void updateMenuGeometry();
    void init();
    void followOrientation();

    void updateLayout();
    // Buttons added, removed, hidden or shown while the bar shows take their
    // places without a change of the bar's size.
    void placeButtonsOfShownBar();
    void adjust();
    bool expandButtons(int &length, int available, int level);
    bool collapseButtons(int &length, int available, int level);
    int calculateButtonsLength() const;
    bool canReduce() const;
    int getMaxButtonSize() const;
    int getMinButtonSize() const;
    QRect viewRect() const;
    QRect overflowButtonRect() const;
    void listPopupOverflow();
    QSize squareOfThickness(Qt::Orientation orientation) const;
    QSize calcSizeHint(NavigationToolButton *button) const;

    friend class NavigationPane;
    friend class NavigationMenu;
    friend class NavigationToolButton;
    friend class NavigationBarPrivate;
    friend class NavigationBarOverflowMenuButton;
    friend class NavigationMainWindow;
    NavigationBarPrivate *orv_d_ptr;
    NavigationBarPrivate &orv_d() { return *orv_d_ptr; }
    const NavigationBarPrivate &orv_d() const { return *orv_d_ptr; }
    Q_DISABLE_COPY(NavigationBar)
};

// A line edit for searching, to be placed in a bar with addWidget().
class ORVANE_NAVIGATION_EXPORT NavigationSearchWidget : public QLineEdit
{
    Q_OBJECT
public:
    explicit NavigationSearchWidget(QWidget *parent = nullptr);
};

#endif // NAVIGATIONBAR_H
