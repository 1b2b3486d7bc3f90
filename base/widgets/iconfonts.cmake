# Icon fonts: the font classes, their icon engines and the font files, which
# tools/iconfonts/make_iconfonts.py generates together with iconfontcodes_p.h.
set(_orv_iconfonts_dir "${CMAKE_CURRENT_LIST_DIR}")
target_sources(OrvaneBase PRIVATE
    ${_orv_iconfonts_dir}/fluenticons.cpp ${_orv_iconfonts_dir}/fluenticons.h
    ${_orv_iconfonts_dir}/fluenticonsbold.cpp ${_orv_iconfonts_dir}/fluenticonsbold.h
    ${_orv_iconfonts_dir}/fluenticonsregular.cpp ${_orv_iconfonts_dir}/fluenticonsregular.h
    ${_orv_iconfonts_dir}/fonticonengine_p.h
    ${_orv_iconfonts_dir}/iconfont.cpp ${_orv_iconfonts_dir}/iconfont_p.h
    ${_orv_iconfonts_dir}/iconfontcodes_p.h
    ${_orv_iconfonts_dir}/roundicon.cpp ${_orv_iconfonts_dir}/roundicon.h
    ${_orv_iconfonts_dir}/roundiconengine.cpp ${_orv_iconfonts_dir}/roundiconengine_p.h
    ${_orv_iconfonts_dir}/segoemdl2font.cpp ${_orv_iconfonts_dir}/segoemdl2font.h
    ${_orv_iconfonts_dir}/segoemdl2iconengine.cpp ${_orv_iconfonts_dir}/segoemdl2iconengine_p.h
)

set(_orv_resources_dir "${_orv_iconfonts_dir}/../resources")
qt_add_resources(OrvaneBase orvane_base_iconfonts
    PREFIX "/res"
    BASE "${_orv_resources_dir}"
    FILES
        "${_orv_resources_dir}/Fonts/micon.ttf"
        "${_orv_resources_dir}/Fonts/FluentSystemIcons-Resizable.ttf"
        "${_orv_resources_dir}/Fonts/FluentSystemIcons-Filled.ttf"
        "${_orv_resources_dir}/Fonts/FluentSystemIcons-Regular.ttf"
)

if(ORVANE_BUILD_TESTS)
    add_subdirectory("${_orv_iconfonts_dir}/../tests/iconfonts" "${CMAKE_CURRENT_BINARY_DIR}/tests/iconfonts")
endif()
