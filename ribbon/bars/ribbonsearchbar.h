#ifndef RIBBONSEARCHBAR_H
#define RIBBONSEARCHBAR_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QLineEdit>

class QAction;
class RibbonBar;
class RibbonSearchBarPrivate;

// The search field of the ribbon's title row. As the user types, a popup
// lists the ribbon's commands whose text or tool tip matches (wildcards
// allowed), offers help on the words typed and, for an empty field, the
// suggested actions. A compact bar shrinks to its icon without focus.
class ORVANE_RIBBON_EXPORT RibbonSearchBar : public QLineEdit
{
    Q_OBJECT
public:
    explicit RibbonSearchBar(RibbonBar *ribbonBar);
    ~RibbonSearchBar() override;

    void addSuggestedAction(QAction *action);
    void removeSuggestedAction(QAction *action);
    const QList<QAction *> &suggestedActions() const;
    // -1: no limit.
    void setMaxSearchItemCount(int count);
    int maxSearchItemCount() const;
    void setHelpEnabled(bool enabled);
    bool isHelpEnabled() const;
    bool isCompact() const;
    void setCompact(bool compact);
    const QIcon &icon() const;
    // The ribbon's actions that match the text, at most maxSearchItemCount.
    QList<QAction *> findActions(const QString &text) const;
    // The popup, or null before it was first needed.
    QWidget *popup() const;

    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void showPopup(const QString &text);
    void closePopup();

Q_SIGNALS:
    void showHelp(const QString &help);

protected Q_SLOTS:
    void animationFinished();
    void animationValueChanged(const QVariant &value);
    void helpClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonSearchBar)
    RibbonSearchBarPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonSearchBar)
};

#endif // RIBBONSEARCHBAR_H
