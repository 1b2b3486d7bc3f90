# The Visual Studio 2019-look style and its configuration. Included by
# styles/CMakeLists.txt after the library target exists.
target_sources(OrvaneStyle PRIVATE
    vs2019/visualstudio2019style.h vs2019/visualstudio2019style_p.h vs2019/visualstudio2019style.cpp
    vs2019/visualstudio2019style_docking.cpp
    vs2019/visualstudio2019style_controls.cpp
)
target_include_directories(OrvaneStyle PUBLIC "${CMAKE_CURRENT_LIST_DIR}")

qt_add_resources(OrvaneStyle orvanestyle_vs2019
    PREFIX "/res/VisualStudio2019"
    BASE "${CMAKE_CURRENT_LIST_DIR}/../resources/VisualStudio2019"
    OPTIONS --compress-algo zlib --threshold 0
    FILES "${CMAKE_CURRENT_LIST_DIR}/../resources/VisualStudio2019/styleconfig.xml")
