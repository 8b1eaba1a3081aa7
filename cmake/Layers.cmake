# One include folder per layer, so that an include of a higher layer does not compile.
#
# plovane_layer(NAME BELOW...) makes <build>/layers/NAME, which holds links named after the
# layer itself and the layers below it, each to that layer's source folder. A layer's library
# takes only this folder as include path, so "settings/Strings.h" is found from kit/ but not
# from platform/. Sources include headers by their layer-qualified name ("platform/Paths.h").

function(plovane_layer name)
  set(root "${PROJECT_BINARY_DIR}/layers/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(layer IN ITEMS ${name} ${ARGN})
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  endforeach()
  set_property(GLOBAL PROPERTY PLOVANE_LAYER_${name} "${root}")
endfunction()

# The include folder of a layer, for target_include_directories.
function(plovane_layer_includes target layer)
  get_property(root GLOBAL PROPERTY PLOVANE_LAYER_${layer})
  if(NOT root)
    message(FATAL_ERROR "No layer named ${layer}")
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
