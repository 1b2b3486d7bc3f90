#ifndef RIBBONCUSTOMIZEDIALOG_H
#define RIBBONCUSTOMIZEDIALOG_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class RibbonBar;
class RibbonCustomizeDialogPrivate;

// The "Options" dialog that edits the ribbon and its quick access bar. A page
// is any widget; it may offer a modified() signal and accepted() and
// rejected() slots, which the dialog finds by name. OK and Apply apply the
// bar's customization manager, Cancel drops its pending edits.
class ORVANE_RIBBON_EXPORT RibbonCustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RibbonCustomizeDialog(RibbonBar *ribbonBar);
    ~RibbonCustomizeDialog() override;

    // The dialog takes ownership of the page.
    void addPage(QWidget *page);
    void insertPage(int index, QWidget *page);
    int indexOf(QWidget *page) const;
    QWidget *pageByIndex(int index) const;
    int pageCount() const;
    QWidget *currentPage() const;
    int currentPageIndex() const;
    void setCurrentPage(QWidget *page);
    void setCurrentPageIndex(int index);

    void apply();
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void buttonClicked(QAbstractButton *button);
    void customizeChanged(bool modified);

private:
    friend class RibbonCustomizePageWidget;
    ORV_DECLARE_PRIVATE(RibbonCustomizeDialog)
    RibbonCustomizeDialogPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonCustomizeDialog)
};

#endif // RIBBONCUSTOMIZEDIALOG_H
