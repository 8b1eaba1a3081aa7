# Builds the program as a subproject of another CMake project, as an embedding project
# would: configure an outer project that add_subdirectory()s this one and build the program.
# Run with cmake -P and -DSOURCE=<source folder> -DWORK=<scratch folder> -DGENERATOR=<generator>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/outer")
file(WRITE "${WORK}/outer/CMakeLists.txt"
  "cmake_minimum_required(VERSION 3.25)\n"
  "project(Outer LANGUAGES CXX)\n"
  "add_subdirectory(\"${SOURCE}\" plovane)\n"
  "if(TARGET plovane_tests OR TARGET kit_tests OR TARGET plovane_bench)\n"
  "  message(FATAL_ERROR \"tests or benchmarks built in a subproject\")\n"
  "endif()\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/outer" -B "${WORK}/build" -G "${GENERATOR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring as a subproject failed:\n${out}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build" --target plovane
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building as a subproject failed:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "builds as a subproject")
