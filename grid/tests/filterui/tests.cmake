# The filter user interface: the custom filter dialog, the filter editor and
# the column filter popup.
foreach(_orv_grid_filterui_test
        tst_gridfilterdialog
        tst_gridfiltereditor
        tst_gridcolumnfilterpopup
        tst_gridpanels)
    orvane_add_test(${_orv_grid_filterui_test}
        SOURCES filterui/${_orv_grid_filterui_test}.cpp filterui/filteruitestsupport.h
        LIBRARIES OrvaneGrid OrvaneBase Qt6::Gui Qt6::Widgets)
endforeach()
