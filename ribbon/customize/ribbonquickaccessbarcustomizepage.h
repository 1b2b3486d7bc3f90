#ifndef RIBBONQUICKACCESSBARCUSTOMIZEPAGE_H
#define RIBBONQUICKACCESSBARCUSTOMIZEPAGE_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QWidget>

class RibbonBar;
class RibbonQuickAccessBarCustomizePagePrivate;

// The "Quick Access Toolbar" page of the customize dialog: commands by
// category on the left, the bar's content as the customization manager holds
// it on the right. Its edits are pending edits of the manager.
class ORVANE_RIBBON_EXPORT RibbonQuickAccessBarCustomizePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBarCustomizePage(RibbonBar *ribbonBar);
    ~RibbonQuickAccessBarCustomizePage() override;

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

private:
    ORV_DECLARE_PRIVATE(RibbonQuickAccessBarCustomizePage)
    RibbonQuickAccessBarCustomizePagePrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonQuickAccessBarCustomizePage)
};

#endif // RIBBONQUICKACCESSBARCUSTOMIZEPAGE_H
