# Checks that the layers point one way only. Run with cmake -P and
#   -DSOURCE=<source folder> -DLAYERS=<build>/layers -DCXX=<compiler>
# 1. Every #include "<layer>/..." line in a layer's folder names that layer or one below it.
# 2. The compiler refuses a header of a higher layer with a layer's include folder, and finds
#    one of its own layer, so the build itself refuses what the scan looks for.

# Each layer and the layers it may include, its own first.
set(ALLOWED_platform platform)
set(ALLOWED_settings settings platform)
set(ALLOWED_demolist demolist settings platform)
set(ALLOWED_kit kit settings platform)
set(ALLOWED_options options kit demolist settings platform)
set(ALLOWED_userlist userlist kit demolist settings platform)
set(ALLOWED_app app options userlist kit demolist settings platform)
set(ALL_LAYERS platform settings demolist kit options userlist app)

set(failures "")
foreach(layer IN LISTS ALL_LAYERS)
  if(NOT IS_DIRECTORY "${SOURCE}/${layer}")
    continue()
  endif()
  file(GLOB_RECURSE files "${SOURCE}/${layer}/*.h" "${SOURCE}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
      if(target MATCHES "^\\.\\.")
        list(APPEND failures "${file}: climbs out of its folder: ${line}")
      elseif(target MATCHES "^([A-Za-z]+)/")
        set(named "${CMAKE_MATCH_1}")
        list(FIND ALL_LAYERS "${named}" isLayer)
        list(FIND ALLOWED_${layer} "${named}" allowed)
        if(isLayer GREATER -1 AND allowed EQUAL -1)
          list(APPEND failures "${file}: ${layer}/ includes a higher layer: ${line}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# The compiler's side: a platform source cannot see the store's headers, the store can.
set(probe "${CMAKE_CURRENT_BINARY_DIR}/layer-probe.cpp")
file(WRITE "${probe}" "#include \"settings/Strings.h\"\n")
execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I "${LAYERS}/platform" "${probe}"
                RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
if(refused EQUAL 0)
  list(APPEND failures "platform's include folder lets settings/Strings.h through")
endif()
execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I "${LAYERS}/settings" "${probe}"
                RESULT_VARIABLE found ERROR_VARIABLE why)
if(NOT found EQUAL 0)
  list(APPEND failures "settings' include folder does not find its own header: ${why}")
endif()
file(REMOVE "${probe}")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "layers point one way only")
