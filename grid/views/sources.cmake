# The grid widgets, the views, their options, columns and signal arguments.
target_sources(OrvaneGrid PRIVATE
    views/gridbandedtableview.cpp views/gridbandedtableview.h
    views/gridbase.cpp views/gridbase.h
    views/gridrowcheckbox.h views/gridrowradiobutton.h
    views/gridcardview.cpp views/gridcardview.h
    views/gridcellbutton.h
    views/gridcolumn.cpp views/gridcolumn.h
    views/gridcolumnbase.cpp views/gridcolumnbase.h views/gridcolumnbase_p.h
    views/gridcontextmenu.cpp views/gridcontextmenu.h
    views/grideventargs.cpp views/grideventargs.h
    views/gridtableview.cpp views/gridtableview.h
    views/gridtreeview.cpp views/gridtreeview.h
    views/gridviewbase.cpp views/gridviewbase.h views/gridviewbase_p.h
    views/gridviewbase_editing.cpp
    views/gridviewbase_editorchoice.cpp
    views/gridviewbase_navigation.cpp
    views/gridviewoptions.cpp views/gridviewoptions.h
    views/gridviews_p.h views/gridviewsbridge.cpp
    views/orvanegridviewsnamespace.h
)
# The views name the editor interface in their signatures.
target_include_directories(OrvaneGrid PUBLIC
    "${CMAKE_CURRENT_SOURCE_DIR}/views"
    "${CMAKE_CURRENT_SOURCE_DIR}/editors")
# The views reach the primitives through their bridge.
target_include_directories(OrvaneGrid PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/primitives")

# The grid's images, drawn by tools/gridresgen (output committed), embedded as ":/res/...".
file(GLOB _orv_grid_images CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/views/resources/*.png"
    "${CMAKE_CURRENT_SOURCE_DIR}/views/resources/Grid/*.png")
qt_add_resources(OrvaneGrid "orvanegrid_images"
    PREFIX "/res"
    BASE "${CMAKE_CURRENT_SOURCE_DIR}/views/resources"
    FILES ${_orv_grid_images})
# The layout document of the views.
target_sources(OrvaneGrid PRIVATE
    views/gridlayoutdocument.cpp views/gridlayoutdocument_p.h
)
# The views' actions and context menu, clipboard and row removal, and printing.
target_sources(OrvaneGrid PRIVATE
    views/gridviewactions.cpp
    views/gridviewclipboard.cpp
    views/gridviewpaste.cpp
    views/gridviewprinting.cpp
    primitives/gridviewprinter.cpp primitives/gridviewprinter.h
)
target_sources(OrvaneGrid PRIVATE views/gridstylesheetproperties.cpp)
