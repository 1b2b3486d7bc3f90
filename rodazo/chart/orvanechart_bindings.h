// What the generator parses for Velmora.OrvaneChart.
#ifndef ORVANECHART_BINDINGS_H
#define ORVANECHART_BINDINGS_H

#include <chart.h>
#include <chartaxis.h>
#include <chartaxisobjects.h>
#include <chartdatapoint.h>
#include <charthitinfo.h>
#include <chartlegend.h>
#include <chartmarker.h>
#include <chartmodelcontroller.h>
#include <chartobject.h>
#include <chartpieseries.h>
#include <chartpolarseries.h>
#include <chartpolarview2d.h>
#include <chartpyramidseries.h>
#include <chartseries.h>
#include <chartseries2d.h>
#include <chartserieslabel.h>
#include <charttitle.h>
#include <chartview.h>
#include <chartview2d.h>
#include <chartareaseries2d.h>
#include <chartbarseries2d.h>
#include <chartbubbleseries2d.h>
#include <chartlineseries2d.h>
#include <chartopenhighlowcloseseries.h>
#include <chartpointseries.h>

#endif // ORVANECHART_BINDINGS_H
