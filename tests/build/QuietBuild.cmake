# The build step that scripts/run and scripts/test take first reports on stderr only, so that
# "scripts/run --version" prints the version alone on stdout, where a script reads it; then the
# program's own --version line. Run with cmake -P and -DSOURCE=<source folder> -DBUILD=<build folder>.
execute_process(COMMAND bash -c ". \"$0/scripts/lib/common.sh\" && plovane_build \"$1\" plovane" "${SOURCE}" "${BUILD}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the build failed:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "the build wrote to stdout:\n${out}")
endif()
execute_process(COMMAND "${BUILD}/plovane" --version RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "^plovane [^\n]+\n$")
  message(FATAL_ERROR "plovane --version gave ${result}:\n${out}${err}")
endif()
