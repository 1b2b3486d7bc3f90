#ifndef EDITORPOPUP_H
#define EDITORPOPUP_H

#include "orvanegrid_global.h"

#include <QtGui/QIcon>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QSizeGrip;
class QStyleOptionComboBox;
QT_END_NAMESPACE

class GridEditorButton;

// The resizable drop-down frame of the grid: a central widget above the OK,
// Cancel and Close buttons and a size grip.
class ORVANE_GRID_EXPORT EditorPopup : public QWidget
{
    Q_OBJECT
public:
    enum Buttons
    {
        OkButton = 1,
        CancelButton = 2,
        CrossButton = 4
    };

    EditorPopup(QWidget *parent, bool okButton, bool cancelButton, bool closeButton);
    ~EditorPopup() override;

    QAbstractButton *okButton() const;
    QAbstractButton *cancelButton() const;
    QAbstractButton *crossButton() const;
    QWidget *centralWidget() const { return m_centralWidget; }
    // Lays the popup out around the widget, which becomes its child; meant to be called once.
    void setCentralWidget(QWidget *widget);
    // While set, the popup refuses to hide (dialogs opened from it keep it alive).
    void setAutoHiding(bool autoHiding) { m_autoHiding = autoHiding; }
    bool isAutoHiding() const { return m_autoHiding; }

    void setVisible(bool visible) override;
    QSize sizeHint() const override;

public Q_SLOTS:
    virtual void okClick();
    virtual void cancelClick();
    virtual void closeClick();

protected:
    virtual QIcon getButtonIcon(Buttons button);
    void updateButtons();
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    GridEditorButton *m_okButton;
    GridEditorButton *m_cancelButton;
    GridEditorButton *m_crossButton;
    bool m_autoHiding;
    QWidget *m_centralWidget;
    QSizeGrip *m_sizeGrip;
};

// A combo-box-looking widget whose drop-down is an EditorPopup rather than a
// list. It tracks whether the value was changed in the popup, undoes the
// change on Cancel and reports an accepted change with dataChanged().
class ORVANE_GRID_EXPORT CustomComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit CustomComboBox(QWidget *parent = nullptr);
    ~CustomComboBox() override;

    const QIcon &icon() const { return m_icon; }
    void setIcon(const QIcon &icon) { m_icon = icon; }
    Qt::Alignment iconAlignment() const { return m_iconAlignment; }
    void setIconAlignment(Qt::Alignment alignment) { m_iconAlignment = alignment; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    // A mask of EditorPopup::Buttons; applied the next time the buttons are updated.
    int popupButtons() const { return m_popupButtons; }
    void setPopupButtons(int buttons) { m_popupButtons = buttons; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    EditorPopup *popup() const { return m_popup; }

    virtual void showPopup();
    virtual void hidePopup() = 0;

    QSize sizeHint() const override;

Q_SIGNALS:
    void dataChanged();

protected:
    virtual QWidget *editorWidget() = 0;
    // Restores the value saved by the last saveDefaultState().
    virtual void undoModified() = 0;
    // Creates the popup once.
    virtual void createPopup() = 0;
    // Remembers the current value as the one Cancel restores.
    virtual void saveDefaultState();
    virtual void initStyleOption(QStyleOptionComboBox *option) const;

    void setPopup(EditorPopup *popup) { m_popup = popup; }
    void updatePopupButtons();
    bool updateHoverControl(const QPoint &pos);
    QStyle::SubControl newHoverControl(const QPoint &pos);
    void updateArrow(QStyle::StateFlag state);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    Qt::Alignment m_iconAlignment;
    Qt::Alignment m_alignment;
    QStyle::StateFlag m_arrowState;
    QStyle::SubControl m_hoverControl;
    QRect m_hoverRect;
    EditorPopup *m_popup;
    int m_popupButtons;
    bool m_modified;
    friend class CustomComboBoxPopup;
};

// The popup a CustomComboBox opens.
class ORVANE_GRID_EXPORT CustomComboBoxPopup : public EditorPopup
{
public:
    CustomComboBoxPopup(CustomComboBox *box, bool okButton, bool cancelButton, bool closeButton);
    CustomComboBox *comboBox() const { return m_box; }

public:
    void cancelClick() override;

protected:
    void hideEvent(QHideEvent *event) override;
    // Escape is Cancel: Qt's own close of a popup would keep a value the
    // user only moved to.
    void keyPressEvent(QKeyEvent *event) override;

private:
    CustomComboBox *m_box;
};

#endif // EDITORPOPUP_H
