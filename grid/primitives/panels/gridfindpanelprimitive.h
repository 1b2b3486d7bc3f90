#ifndef GRIDFINDPANELPRIMITIVE_H
#define GRIDFINDPANELPRIMITIVE_H

#include "embedgraphicprimitive.h"
#include "gridfiltercondition.h"
#include "orvanegrid_global.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QTimer;
QT_END_NAMESPACE

class GridBase;
class GridCheckBox;
class GridColumn;
class GridColumnBase;
class GridEditorStyleOption;
class GridFindPanelPrimitive;
class GridGroupPanelToolButton;
class GridModelDataBinding;
class GridRow;
class GridPersistentRow;
class GridViewBase;

// The strip of the find panel: the search box, back and forward, and the
// "Match Case" and "Filter" boxes.
class ORVANE_GRID_EXPORT GridFindPanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GridFindPanelWidget(GridBase *grid, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    GridGroupPanelToolButton *backButton() const { return m_backButton; }
    GridGroupPanelToolButton *forwardButton() const { return m_forwardButton; }
    GridCheckBox *caseCheckBox() const { return m_caseCheckBox; }
    GridCheckBox *filterCheckBox() const { return m_filterCheckBox; }
    QStringList &searchHistory() { return m_searchHistory; }

private:
    QLineEdit *m_lineEdit;
    GridGroupPanelToolButton *m_backButton;
    GridGroupPanelToolButton *m_forwardButton;
    GridCheckBox *m_caseCheckBox;
    GridCheckBox *m_filterCheckBox;
    QStringList m_searchHistory;
};

// A row test of the controller's find filter: a row passes when the find
// text occurs in the displayed text of one of its searched cells.
class ORVANE_GRID_EXPORT FindFilterCondition : public GridFilterCondition
{
public:
    FindFilterCondition(GridFilter *filter, GridFindPanelPrimitive *panel);
    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() const override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *xmlwriter) override;
    bool loadFromXML(IXmlStreamReader *xmlreader) override;

private:
    GridFindPanelPrimitive *m_panel;
};

// The find panel above the rows. Typing searches the view's cells for the
// text and focuses the first match; back and forward step through matches,
// wrapping around; the filter box keeps only the rows that match.
class ORVANE_GRID_EXPORT GridFindPanelPrimitive : public QObject, public EmbedGraphicPrimitive
{
    Q_OBJECT
public:
    GridFindPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridFindPanelPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridFindPanelWidget *panelWidget() const { return m_widget; }
    void setPanelVisible(bool visible, bool animated);
    bool isPanelVisible() const { return m_panelVisible; }
    bool hasEditFocus() const;

    void find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter);
    void findClear();
    const QString &findText() const { return m_findText; }
    void setFindText(const QString &text);
    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    // The focused row and column when the panel was last opened; null before.
    const GridPersistentRow *savedFocus() const { return m_savedFocus; }
    void setCaseSensitivity(Qt::CaseSensitivity value);
    void setFilterActive(bool on);
    bool isFilterChecked() const;
    // Whether cells of the binding show the find text highlighted.
    bool isColumnSearched(const GridModelDataBinding *binding) const;
    // A forward or backward search for the text from the focused cell.
    void search(const QString &text, bool forward);
    // Whether the text search that typing started has not run yet.
    bool isSearchPending() const;
    void updateStyle();
    int panelHeight() const { return m_panelHeight; }
    // How many of the view's columns take part in a search now.
    int searchedBindingCount() const;

    // Whether the displayed text of a model row's searched cells holds the find text.
    bool matchesRow(const QModelIndex &index) const;

    QSize sizeHint() const override;
    void resizeEvent(const QRect &rect) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;

public Q_SLOTS:
    void backClicked();
    void forwardClicked();

private Q_SLOTS:
    void textChanged(const QString &text);
    void caseSensitiveClicked(bool checked);
    void filterClicked(bool checked);
    void updateLayoutTimeout();
    void searchTimeout();
    void closeClicked();

private:
    void prepareLists();
    bool nextPosition(int &row, int &position, bool forward) const;
    int positionOf(const GridRow &row, int position) const;
    bool testCell(const GridRow &row, int position) const;
    QString displayText(GridColumn *column, const QVariant &value) const;
    // Whether the options let the column take part in a search.
    bool takesPart(const GridColumn *column) const;

    GridViewBase *m_view;
    QString m_findText;
    QString m_pendingText;
    GridFindPanelWidget *m_widget;
    GraphicPrimitive *m_closeButton;
    bool m_panelVisible;
    QTimer *m_animationTimer;
    QTimer *m_searchTimer;
    qint64 m_animationStart;
    int m_animationDuration;
    int m_panelHeight;
    // A receiver of the editors' text signal may remove a column while a search reads them.
    QList<QPointer<GridColumnBase>> m_searchColumns;
    QList<QPointer<GridColumnBase>> m_groupColumns;
    QSet<const GridModelDataBinding *> m_searchedBindings;
    Qt::CaseSensitivity m_caseSensitivity;
    GridPersistentRow *m_savedFocus = nullptr;
};

// The find panel of a view, or null while it has none.
ORVANE_GRID_EXPORT GridFindPanelPrimitive *orv_findPanel(const GridViewBase *view, bool create = false);
// Copies the find text into the style option of a cell whose column is searched.
ORVANE_GRID_EXPORT void orv_fillFindOption(GridViewBase *view, const GridModelDataBinding *binding, GridEditorStyleOption *option);

#endif // GRIDFINDPANELPRIMITIVE_H
