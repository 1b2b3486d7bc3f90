#ifndef RIBBONBARCUSTOMIZEPAGE_H
#define RIBBONBARCUSTOMIZEPAGE_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QWidget>

class RibbonBar;
class RibbonBarCustomizePagePrivate;

// The "Customize Ribbon" page of the customize dialog: commands by category
// on the left, the edited ribbon (pages, groups, commands) on the right. Its
// edits are pending edits of the bar's customization manager.
class ORVANE_RIBBON_EXPORT RibbonBarCustomizePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBarCustomizePage(RibbonBar *ribbonBar);
    ~RibbonBarCustomizePage() override;

    RibbonBar *ribbonBar() const;
    void addCustomCategory(const QString &category);
    void addSeparatorCategory(const QString &category = QString());

Q_SIGNALS:
    void modified();

public Q_SLOTS:
    void accepted();
    void rejected();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonBarCustomizePage)
    RibbonBarCustomizePagePrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonBarCustomizePage)
};

#endif // RIBBONBARCUSTOMIZEPAGE_H
