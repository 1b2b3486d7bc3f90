# The view layout primitives and every primitive of the table views: viewport,
# view layout, column header layout, rows layout engine, rows, cells, headers.
target_sources(OrvaneGrid PRIVATE
    primitives/gridbandedtableviewprimitive.cpp primitives/gridbandedtableviewprimitive.h
    primitives/gridcardrowprimitives.cpp primitives/gridcardrowprimitives.h
    primitives/gridcardviewprimitive.cpp primitives/gridcardviewprimitive.h
    primitives/gridcelldragobject.cpp primitives/gridcelldragobject.h
    primitives/gridcellprimitive.cpp primitives/gridcellprimitive.h
    primitives/gridcolumnbuttons.cpp primitives/gridcolumnbuttons.h
    primitives/gridcolumndragindicators.cpp primitives/gridcolumndragindicators.h
    primitives/gridcolumndragobject.cpp primitives/gridcolumndragobject.h
    primitives/gridcolumneditorprimitive.cpp primitives/gridcolumneditorprimitive.h
    primitives/gridcolumnsizingobjects.cpp primitives/gridcolumnsizingobjects.h
    primitives/gridgrouppanelprimitive.cpp primitives/gridgrouppanelprimitive.h
    primitives/gridcolumnheaderlayout.cpp primitives/gridcolumnheaderlayout.h
    primitives/gridheaderpanelprimitive.cpp primitives/gridheaderpanelprimitive.h
    primitives/gridprimitivehelpers.cpp primitives/gridprimitivehelpers.h
    primitives/gridrowheaderprimitive.cpp primitives/gridrowheaderprimitive.h
    primitives/gridrowprimitives.cpp primitives/gridrowprimitives.h
    primitives/gridrowslayoutengine.cpp primitives/gridrowslayoutengine.h
    primitives/gridrowsprimitive.cpp primitives/gridrowsprimitive.h
    primitives/gridsummarycellprimitive.cpp primitives/gridsummarylayoutengine.cpp primitives/gridsummaryprimitives.h
    primitives/gridtableviewprimitive.cpp primitives/gridtableviewprimitive.h
    primitives/gridviewlayoutprimitive.cpp primitives/gridviewlayoutprimitive.h
    primitives/gridviewaccess_p.h
    primitives/gridviewport.cpp primitives/gridviewport.h
    primitives/gridviewprimitivebase.cpp primitives/gridviewprimitivebase.h
    primitives/gridfieldchooserprimitive.cpp primitives/gridfieldchooserprimitive.h
    primitives/gridcolumnsquickcustomization.cpp primitives/gridcolumnsquickcustomization.h
    primitives/gridpopupgeometry.cpp primitives/gridpopupgeometry.h
)
target_include_directories(OrvaneGrid PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/primitives")
target_sources(OrvaneGrid PRIVATE primitives/gridcellpainter.cpp primitives/gridcellpainter_p.h)
target_sources(OrvaneGrid PRIVATE
    primitives/gridcheckboxprimitive.cpp primitives/gridcheckboxprimitive.h
    primitives/gridwinshadowedprimitive.cpp primitives/gridwinshadowedprimitive.h
    primitives/gridzoomindicatorprimitive.cpp primitives/gridzoomindicatorprimitive.h
)
