# The filter user interface: the custom filter dialog, the visual filter
# editor and the column filter popup with its value list.
target_sources(OrvaneGrid PRIVATE
    filterui/filterdialog.cpp filterui/filterdialog.h
    filterui/filtereditor.cpp filterui/filtereditor.h
    filterui/gridcolumnfilterpopup.cpp filterui/gridcolumnfilterpopup.h
    filterui/gridcolumnconditions.cpp filterui/gridcolumnconditions_p.h
    filterui/filtervaluemodel.cpp filterui/filtervaluemodel_p.h
    filterui/gridviewfilterentrypoints.cpp
    filterui/filterhistorypopupprimitive.cpp filterui/filterhistorypopupprimitive.h
)
target_include_directories(OrvaneGrid PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/filterui")

# The panels of a view: the find panel, the filter panel and their small buttons.
target_sources(OrvaneGrid PRIVATE
    primitives/panels/gridfilterpanelprimitive.cpp primitives/panels/gridfilterpanelprimitive.h
    primitives/panels/gridfindpanelprimitive.cpp primitives/panels/gridfindpanelprimitive.h
    primitives/panels/gridshadebuttonprimitive.cpp primitives/panels/gridshadebuttonprimitive.h
)
target_include_directories(OrvaneGrid PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/primitives/panels")
