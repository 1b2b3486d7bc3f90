# The grid widgets, views, options, columns and signal arguments.
foreach(_orv_grid_views_test
        tst_gridwidget
        tst_gridviewbase
        tst_gridviewoptions
        tst_gridcolumns
        tst_grideventargs
        tst_gridtableview
        tst_gridtableviewediting
        tst_gridbandedtableview
        tst_gridtreeview
        tst_gridviewrows
        tst_gridviewnewrow)
    orvane_add_test(${_orv_grid_views_test}
        SOURCES views/${_orv_grid_views_test}.cpp views/viewstestsupport.h
        LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
endforeach()
orvane_add_test(tst_gridreview SOURCES views/tst_gridreview.cpp views/viewstestsupport.h LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
