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
# Receivers that delete the grid or change its model while the user filters,
# searches, removes rows or prints.
orvane_add_test(tst_gridfilterreceivers SOURCES filterui/tst_gridfilterreceivers.cpp filterui/filteruitestsupport.h
    LIBRARIES OrvaneGrid OrvaneBase OrvaneTestSupport Qt6::Gui Qt6::Widgets)
find_package(Qt6 QUIET COMPONENTS PrintSupport)
if(TARGET Qt6::PrintSupport)
    target_link_libraries(tst_gridfilterreceivers PRIVATE Qt6::PrintSupport)
    target_compile_definitions(tst_gridfilterreceivers PRIVATE ORVANE_GRID_TEST_PRINTSUPPORT)
endif()
