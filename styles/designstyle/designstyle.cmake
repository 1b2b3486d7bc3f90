# The design-driven styles, their icon set and their design documents.
# Included by styles/CMakeLists.txt after the library target exists.
if(NOT TARGET Qt6::WidgetsPrivate)
    find_package(Qt6 REQUIRED COMPONENTS WidgetsPrivate)
endif()
target_sources(OrvaneStyle PRIVATE
    designstyle/dcstyleresource_p.h designstyle/dcstyleresource.cpp
    designstyle/dcstylepainter_p.h designstyle/dcstylepainter.cpp
    designstyle/dcstyle.h designstyle/dcstyle_p.h designstyle/dcstyle.cpp
    designstyle/dcstyleprivate.cpp
    designstyle/dcstylerequests.cpp
    designstyle/dcstyleprepare.cpp
    designstyle/dcstyledraw.cpp
    designstyle/dcstylemetrics.cpp
    designstyle/designstyles_p.h
    designstyle/windowsuistyle.h designstyle/windowsuistyle.cpp
    designstyle/microsoft365style.h designstyle/microsoft365style.cpp
    designstyle/fluentcolorizedstyle.h designstyle/fluentcolorizedstyle.cpp
    designstyle/dcstyleicons.h designstyle/dcstyleicons.cpp
)
target_include_directories(OrvaneStyle PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(OrvaneStyle PRIVATE Qt6::WidgetsPrivate)

# The shipped designs: XML written by tools/designs/designgen.py (committed),
# turned into Fast Infoset at build time by a host tool over our own writer.
add_executable(orvane-designconvert "${PROJECT_SOURCE_DIR}/tools/designs/designconvert.cpp")
target_link_libraries(orvane-designconvert PRIVATE OrvaneFastInfoset Qt6::Core)
target_compile_definitions(orvane-designconvert PRIVATE QT_NO_KEYWORDS QT_NO_FOREACH)

set(_orv_design_res "${CMAKE_CURRENT_LIST_DIR}/../resources")
foreach(_orv_design WindowsUI Microsoft365)
    string(TOLOWER "${_orv_design}" _orv_design_lower)
    set(_orv_design_xml "${_orv_design_res}/${_orv_design}/${_orv_design}Style.design")
    set(_orv_design_dir "${CMAKE_CURRENT_BINARY_DIR}/designs/${_orv_design}")
    set(_orv_design_fi "${_orv_design_dir}/${_orv_design}Style.designq")
    add_custom_command(OUTPUT "${_orv_design_fi}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${_orv_design_dir}"
        COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:orvane-designconvert> "${_orv_design_xml}" "${_orv_design_fi}"
        DEPENDS orvane-designconvert "${_orv_design_xml}"
        COMMENT "Converting the ${_orv_design} design to Fast Infoset"
        VERBATIM)
    # The binary design is stored as it is; its XML twin zlib-compressed.
    qt_add_resources(OrvaneStyle orvanestyle_${_orv_design_lower}
        PREFIX "/res/${_orv_design}"
        BASE "${_orv_design_dir}"
        OPTIONS --no-compress
        FILES "${_orv_design_fi}")
    qt_add_resources(OrvaneStyle orvanestyle_${_orv_design_lower}_xml
        PREFIX "/res/${_orv_design}"
        BASE "${_orv_design_res}/${_orv_design}"
        OPTIONS --compress-algo zlib --threshold 0
        FILES "${_orv_design_xml}")
endforeach()
