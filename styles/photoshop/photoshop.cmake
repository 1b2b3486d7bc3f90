# The Photoshop-look style and its configuration. Included by
# styles/CMakeLists.txt after the library target exists.
target_sources(OrvaneStyle PRIVATE
    photoshop/adobephotoshopstyle.h photoshop/adobephotoshopstyle_p.h photoshop/adobephotoshopstyle.cpp
    photoshop/adobephotoshopstyle_controls.cpp
    photoshop/adobephotoshopstyle_chrome.cpp
)
target_include_directories(OrvaneStyle PUBLIC "${CMAKE_CURRENT_LIST_DIR}")

qt_add_resources(OrvaneStyle orvanestyle_photoshop
    PREFIX "/res/AdobePhotoshop"
    BASE "${CMAKE_CURRENT_LIST_DIR}/../resources/AdobePhotoshop"
    OPTIONS --compress-algo zlib --threshold 0
    FILES "${CMAKE_CURRENT_LIST_DIR}/../resources/AdobePhotoshop/styleconfig.xml")
