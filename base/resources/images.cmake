# Bitmap resources of the base library, drawn by tools/resgen (the output is
# committed, so the build needs no generator): the style's one-colour glyphs
# in four sizes under /res/Base, and the material, logo and glass images.
set(_orv_images_dir "${CMAKE_CURRENT_LIST_DIR}")
set(_orv_image_files
    "${_orv_images_dir}/acrylic_noise.png"
    "${_orv_images_dir}/glass_background.png"
    "${_orv_images_dir}/orvanelogo32x32.png")
foreach(_orv_stem
        titlebar_close titlebar_normal titlebar_pin titlebar_pinned
        indicator_arrowdown indicator_arrowup indicator_menucheckmark
        indicator_shadedarrowdown indicator_shadedarrowup
        indicator_shadedarrowleft indicator_shadedarrowright
        group_option qaccess_button)
    foreach(_orv_size 9x9 11x11 13x13 18x18)
        list(APPEND _orv_image_files "${_orv_images_dir}/Base/${_orv_stem}-${_orv_size}.png")
    endforeach()
endforeach()

qt_add_resources(OrvaneBase orvane_base_images
    PREFIX "/res"
    BASE "${_orv_images_dir}"
    FILES ${_orv_image_files})
