# The Office-look styles and their resources. Included by
# styles/CMakeLists.txt after the library target exists.
target_sources(OrvaneStyle PRIVATE
    office/officedrawing_p.h office/officedrawing.cpp
    office/officestyle.h office/officestyle_p.h office/officestyle.cpp office/officestyleprivate.cpp
    office/office2013style.h office/office2013style_p.h office/office2013style.cpp
    office/office2013style_frames.cpp
    office/office2013style_input.cpp
    office/office2013style_ribbon.cpp
    office/office2016style.h office/office2016style_p.h office/office2016style.cpp
)
target_include_directories(OrvaneStyle PUBLIC "${CMAKE_CURRENT_LIST_DIR}")

# The configuration documents, written by tools/officeres and stored
# zlib-compressed; the style registers each bundle when it is constructed.
set(_orv_style_res "${CMAKE_CURRENT_LIST_DIR}/../resources")
qt_add_resources(OrvaneStyle orvanestyle_office2013
    PREFIX "/res/Office2013"
    BASE "${_orv_style_res}/Office2013"
    OPTIONS --compress-algo zlib --threshold 0
    FILES "${_orv_style_res}/Office2013/styleconfig.xml")
qt_add_resources(OrvaneStyle orvanestyle_office2016
    PREFIX "/res/Office2016"
    BASE "${_orv_style_res}/Office2016"
    OPTIONS --compress-algo zlib --threshold 0
    FILES "${_orv_style_res}/Office2016/styleconfig.xml")
# Title-bar glyphs that the base library's image set lacks, beside its own.
set(_orv_office_glyphs "")
foreach(_orv_stem titlebar_minimize titlebar_restore)
    foreach(_orv_size 9x9 11x11 13x13 18x18)
        list(APPEND _orv_office_glyphs "${_orv_style_res}/Base/${_orv_stem}-${_orv_size}.png")
    endforeach()
endforeach()
qt_add_resources(OrvaneStyle orvanestyle_images
    PREFIX "/res/Base"
    BASE "${_orv_style_res}/Base"
    FILES ${_orv_office_glyphs})
