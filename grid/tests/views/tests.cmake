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
        tst_gridcardview
        tst_gridviewrows
        tst_gridviewnewrow
        tst_gridsummaries
        tst_gridlivechanges
        tst_gridviewreceivers
        tst_gridcardfields)
    orvane_add_test(${_orv_grid_views_test}
        SOURCES views/${_orv_grid_views_test}.cpp views/viewstestsupport.h
        LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
endforeach()
# Focus, navigation and scrolling; the focus when its row goes, over item and SQL table models.
orvane_add_test(tst_gridviewfocus SOURCES views/tst_gridviewfocus.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
orvane_add_test(tst_gridreview SOURCES views/tst_gridreview.cpp views/viewstestsupport.h LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# The layout document, actions, clipboard and printing of the views.
orvane_add_test(tst_gridlayoutdocument SOURCES views/tst_gridlayoutdocument.cpp views/viewstestsupport.h LIBRARIES OrvaneGrid OrvaneFastInfoset Qt6::Gui Qt6::Widgets)
target_compile_definitions(tst_gridlayoutdocument PRIVATE ORVANE_GRID_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/../fuzz/corpus")
orvane_add_test(tst_gridviewworkflows SOURCES views/tst_gridviewworkflows.cpp views/viewstestsupport.h LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
find_package(Qt6 QUIET COMPONENTS PrintSupport)
if(TARGET Qt6::PrintSupport)
    target_link_libraries(tst_gridviewworkflows PRIVATE Qt6::PrintSupport)
    target_compile_definitions(tst_gridviewworkflows PRIVATE ORVANE_GRID_TEST_PRINTSUPPORT)
endif()
orvane_add_test(tst_gridstylesheet SOURCES views/tst_gridstylesheet.cpp views/viewstestsupport.h LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# Receivers that disrupt the grid while it opens the new-item row, lets an
# editor go, loads an editor, sorts or summarises.
orvane_add_test(tst_gridlifecyclereceivers SOURCES views/tst_gridlifecyclereceivers.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# Check-box clicks, cell buttons, Escape on the new-item row, the memo's cursor.
orvane_add_test(tst_gridcellinput SOURCES views/tst_gridcellinput.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# Receivers of the views' signals that delete or change what the views work on.
orvane_add_test(tst_gridviewsweep SOURCES views/tst_gridviewsweep.cpp views/viewstestsupport.h views/gridsweepsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets OrvaneTestSupport)
# Receivers of the summaries', row drags', clipboard's and layout document's signals.
orvane_add_test(tst_griddatasweep SOURCES views/tst_griddatasweep.cpp views/viewstestsupport.h views/gridsweepsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets OrvaneTestSupport)
# Fetch-on-demand and SQL table models, and layouts read after the model's columns changed.
orvane_add_test(tst_griddata SOURCES views/tst_griddata.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# A small SQL order-entry application kept as a test.
orvane_add_test(tst_gridsqlapplication SOURCES views/tst_gridsqlapplication.cpp views/viewstestsupport.h views/pixelratioscreens.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql OrvaneTestSupport)
# Typing into every editor kind as a user does, over three kinds of model.
orvane_add_test(tst_gridusertyping SOURCES views/tst_gridusertyping.cpp views/usertypingsupport.h
    views/editorkeyssupport.h views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# Shadowed pictures (cards, drag images, popups) on screens of several pixel ratios.
orvane_add_test(tst_gridpixelratios SOURCES views/tst_gridpixelratios.cpp views/viewstestsupport.h views/pixelratioscreens.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# A configured grid whose model changes under it as live programs change theirs, compared with the query run afresh.
orvane_add_test(tst_gridmodelrefresh SOURCES views/tst_gridmodelrefresh.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# A grid in an application's main window: its keys beside the window's menu shortcuts, editors the focus
# opens, edits of rows a collapse or filter hides, a grid first shown over an empty SQL table.
orvane_add_test(tst_gridapplicationwindow SOURCES views/tst_gridapplicationwindow.cpp views/applicationwindowsupport.h
    views/editorkeyssupport.h views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# Moving through every view and editor kind in an application's window: no value changes, what was typed is
# stored, the focus stays in the grid and no editor is left over another record; an editor opened and left
# unchanged leaves the value, empty or of another type, in a model and in an SQLite table.
orvane_add_test(tst_gridmovingsweep SOURCES views/tst_gridmovingsweep.cpp views/applicationwindowsupport.h
    views/editorkeyssupport.h views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# Columns set up while the table is empty: an SQLite bug tracker and time sheet, a file manager, a query
# model without rows and an own model, whose first rows keep what the application set.
orvane_add_test(tst_gridfirstday SOURCES views/tst_gridfirstday.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# What the user enters in the first days, by every route the grid offers, over an SQLite table empty and
# filled, an item model and an edit-role model, in English and German: the value in its type, the
# application's settings made before the first row, and the footer's Sum and Avg, right after each action.
orvane_add_test(tst_gridfirstdaysweep SOURCES views/tst_gridfirstdaysweep.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# Edits posted and rows left while the model changes itself, live tables
# refreshed under filters and popups, layouts saved when a section fails.
orvane_add_test(tst_gridchangesweep SOURCES views/tst_gridchangesweep.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid OrvaneFastInfoset Qt6::Gui Qt6::Widgets Qt6::Sql)
if(TEST tst_gridchangesweep)
    set_tests_properties(tst_gridchangesweep PROPERTIES TIMEOUT 1800)
endif()
# Values of every common type in every kind of view: shown, kept and stored in their type.
orvane_add_test(tst_gridvaluetypes SOURCES views/tst_gridvaluetypes.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# Where the lines of a cell's text lie inside the cell, in every kind of view and zoom.
orvane_add_test(tst_gridcelltextplace SOURCES views/tst_gridcelltextplace.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# Records entered one after another into the new-item row from the keyboard, by New, Tab and Down, over an
# SQLite table empty at the first start, a CSV import and a model of the application's own: each record kept.
orvane_add_test(tst_gridentrysweep SOURCES views/tst_gridentrysweep.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# The footer and group totals after every step of a session over an SQLite file empty at the first start, a
# CSV import and an own model with currency text: filters undone at once and at a user's pace, grouping,
# collapsing and a second start with a date typed.
orvane_add_test(tst_gridtotalssweep SOURCES views/tst_gridtotalssweep.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
# Years typed with two digits into the date and date-time editors, the edit ended by every key and click.
orvane_add_test(tst_griddateyears SOURCES views/tst_griddateyears.cpp views/viewstestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets Qt6::Sql)
