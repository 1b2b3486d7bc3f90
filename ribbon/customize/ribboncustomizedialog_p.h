#ifndef RIBBONCUSTOMIZEDIALOG_P_H
#define RIBBONCUSTOMIZEDIALOG_P_H

// Not part of the public API; may change.

#include "ribboncustomizedialog.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;

// A list at least as wide as its entries, whatever their texts and font.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonCustomizeListWidget : public QListWidget
{
public:
    explicit RibbonCustomizeListWidget(QWidget *parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
};

class RibbonCustomizePageWidget;

class RibbonCustomizePageItem : public QListWidgetItem
{
public:
    RibbonCustomizePageItem(const QString &text, RibbonCustomizePageWidget *container)
        : QListWidgetItem(text, nullptr, QListWidgetItem::Type), m_container(container)
    {
    }
    RibbonCustomizePageWidget *m_container;
};

// Wraps one page under a header of its icon and status tip.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonCustomizePageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonCustomizePageWidget(RibbonCustomizeDialog *dialog);
    void setPage(QWidget *page);
    QWidget *page() const { return m_page; }

public Q_SLOTS:
    void modified();

public:
    RibbonCustomizeDialog *m_dialog;
    QHBoxLayout *m_headerLayout = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QLabel m_iconLabel;
    QLabel m_titleLabel;
    QPointer<QWidget> m_page;
    bool m_modified = false;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonCustomizeDialogPrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonCustomizeDialog)
    explicit RibbonCustomizeDialogPrivate(RibbonCustomizeDialog *dialog);

    static RibbonCustomizeDialogPrivate *get(RibbonCustomizeDialog *dialog) { return dialog->orv_d_ptr; }

    void init(RibbonBar *bar);
    void updateButtons();
    RibbonCustomizePageWidget *container(int row) const;
    // The containers in list order, each guarded: a page told of an apply
    // may change the list.
    QList<QPointer<RibbonCustomizePageWidget>> containers() const;

public Q_SLOTS:
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

public:
    RibbonCustomizeDialog *orv_q_ptr;
    QPointer<RibbonBar> m_ribbonBar;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_pageRowLayout = nullptr;
    RibbonCustomizeListWidget *m_pageList = nullptr;
    QFrame *m_pageFrame = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QVBoxLayout *m_frameLayout = nullptr;
    // Set while QDialog finishes (hides, then announces accepted or
    // rejected and finished): the dialog must outlive that.
    int m_finishing = 0;
};

#endif // RIBBONCUSTOMIZEDIALOG_P_H
