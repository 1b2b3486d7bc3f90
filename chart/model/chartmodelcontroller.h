#ifndef CHARTMODELCONTROLLER_H
#define CHARTMODELCONTROLLER_H

#include "orvanechart_global.h"

#include <QtCore/QObject>

#include <climits>

class QAbstractItemModel;
class ChartModelControllerPrivate;

// Binds a series to a QAbstractItemModel: one point per row (or column).
class ORVANE_CHART_EXPORT ChartModelController : public QObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_RANGE = INT_MIN;

    ~ChartModelController() override;

    // The model stays the caller's; a previously bound model is released.
    // A model that hands its rows out on demand (canFetchMore(), as the SQL
    // models do, 256 rows at a time) is fetched whole when bound and again
    // after each reset or layout change (once control returns to the event
    // loop), so the series shows every row; rows fetched later by others
    // are followed as they arrive. nullptr unbinds: the series keeps its
    // points and no longer follows the model.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
    // The "X" and "Y" cells: argument and value for the point, line, area
    // and bubble kinds (polar series have no model binding: their points are
    // added in code); for bar and pie kinds the X cell is the value
    // and the Y cell the label (the bar's argument, the slice's name). An
    // empty cell (an SQL NULL) leaves its point empty: the point stays, one
    // per row, but is not drawn, hit or counted in the range.
    int axisXColumn() const;
    void setAxisXColumn(int column);
    int axisYColumn() const;
    void setAxisYColumn(int column);
    int axisXRow() const;
    void setAxisXRow(int row);
    int axisYRow() const;
    void setAxisYRow(int row);
    void rowRange(int &begin, int &end) const;
    void setRowRange(int begin = DEFAULT_RANGE, int end = DEFAULT_RANGE);
    void columnRange(int &begin, int &end) const;
    void setColumnRange(int begin = DEFAULT_RANGE, int end = DEFAULT_RANGE);

protected:
    ChartModelController(ChartModelControllerPrivate &d, QObject *parent);
    ChartModelControllerPrivate *d_ptr;

private:
    ORV_CHART_DECLARE_PRIVATE(ChartModelController)
    Q_DISABLE_COPY_MOVE(ChartModelController)
};

#endif // CHARTMODELCONTROLLER_H
