// Placement of the point labels of a view, and the results it keeps.
//
// Not part of the public API; may change without notice.
#ifndef CHARTLABELARRANGEMENT_P_H
#define CHARTLABELARRANGEMENT_P_H

#include "orvanechart_global.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <vector>

class ChartLabelLayout;

// Places labels greedily in the order given (ChartViewItem::arrangeLabels)
// and keeps the results of the last arrangements of its view by everything
// they depend on: the inputs of every label, in order. A rebuild of the
// view's items that moves no label (a colour, a pen, a legend) takes them
// from here instead of searching again. Lives with the view, so that it
// outlasts the item tree.
class ORVANE_CHART_AUTOTEST_EXPORT ChartLabelArrangement
{
public:
    // Writes angle, placed and distance of every record. `view` is the
    // view's rectangle: where the labels are when their points lie far
    // apart; it changes how fast, never what, the arrangement finds. `bars`
    // are the rectangles of the view's bars: no label covers one, except a
    // label its own (ChartLabelLayout::ownBar). A fixed label is placed
    // where it stands or not at all.
    void arrange(const QList<ChartLabelLayout *> &records, const QRect &view,
                 const std::vector<QRect> &bars = std::vector<QRect>());
    // Forgets the kept results.
    void clear();
    // A layout of the view begins: results no arrangement of the last
    // layout used are dropped, those it used are kept for this one.
    void beginLayout();

    // How many arrangements searched, and how many were taken from the kept
    // results.
    int searches() const { return m_searches; }
    int reuses() const { return m_reuses; }

private:
    // The inputs labels of a view mostly share.
    struct Settings
    {
        QSize markerSize;
        double startAngle = 0;
        int lineLength = 0;
        int angleRange = 0;
        int maximumDistance = 0;
        bool distanceScaling = false;
        bool operator==(const Settings &o) const;
    };
    struct Key
    {
        QPoint anchor;
        QSize labelSize;
        int settings = 0;
        // Set for a fixed label: where it stands.
        QRect fixedRect;
        bool fixed = false;
        int ownBar = -1;
        bool operator==(const Key &o) const
        {
            return anchor == o.anchor && labelSize == o.labelSize && settings == o.settings && fixed == o.fixed
                && fixedRect == o.fixedRect && ownBar == o.ownBar;
        }
    };
    enum class Outcome : quint8 { NotPlaced, Placed, PlacedAtDistance };
    struct Result
    {
        int angle = -1;
        int distance = 0;
        Outcome outcome = Outcome::NotPlaced;
    };
    struct Entry
    {
        std::vector<Settings> settings;
        std::vector<Key> keys;
        std::vector<Result> results;
        std::vector<QRect> bars;
        quint64 layout = 0; // the layout that used it last
        bool sameInputs(const Entry &o) const
        {
            return keys == o.keys && settings == o.settings && bars == o.bars;
        }
    };

    static void search(Entry &entry, const QRect &view);

    // Most recent first: a layout lays its view out in passes, usually two,
    // at most five.
    static constexpr size_t MaxKept = 5;
    std::vector<Entry> m_entries;
    quint64 m_layout = 0;
    int m_searches = 0;
    int m_reuses = 0;
};

#endif // CHARTLABELARRANGEMENT_P_H
