# The table-view primitives: header layout, view primitive, rows, cells and headers.
foreach(_orv_grid_primitives_test
        tst_gridcolumnheaderlayout
        tst_gridtableviewprimitive
        tst_gridtreecellprimitive
        tst_gridcellprimitive
        tst_gridprimitivehelpers
        tst_gridviewlayoutprimitive
        tst_gridcolumnheaderbands)
    orvane_add_test(${_orv_grid_primitives_test}
        SOURCES primitives/${_orv_grid_primitives_test}.cpp primitives/primitivestestsupport.h
        LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
endforeach()
orvane_add_test(tst_gridsmallprimitives
    SOURCES primitives/tst_gridsmallprimitives.cpp primitives/primitivestestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
orvane_add_test(tst_gridcolumndrag
    SOURCES primitives/tst_gridcolumndrag.cpp primitives/primitivestestsupport.h primitives/columndragfixture.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
orvane_add_test(tst_griddragobjects
    SOURCES primitives/tst_griddragobjects.cpp primitives/primitivestestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
orvane_add_test(tst_gridcolumneditorprimitive
    SOURCES primitives/tst_gridcolumneditorprimitive.cpp primitives/primitivestestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
orvane_add_test(tst_gridbandedprinting
    SOURCES primitives/tst_gridbandedprinting.cpp primitives/primitivestestsupport.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
orvane_add_test(tst_gridfieldchooser
    SOURCES primitives/tst_gridfieldchooser.cpp primitives/primitivestestsupport.h primitives/columndragfixture.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
# Where a grid shows the keyboard's focus, and only while it has it.
orvane_add_test(tst_gridfocuscue
    SOURCES primitives/tst_gridfocuscue.cpp
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
orvane_add_test(tst_gridcolumnscustomization
    SOURCES primitives/tst_gridcolumnscustomization.cpp primitives/primitivestestsupport.h primitives/columndragfixture.h
    LIBRARIES OrvaneGrid Qt6::Gui Qt6::Widgets)
