# cmake -DPROJECT=<dir> -DBINARY=<dir> -DSOURCE=<repo> -DEXPECTED=<regex> -P this
# Configures a small project and passes only when that fails with the expected message.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${BINARY} -DZELVARO_SOURCE_DIR=${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "configuring ${PROJECT} succeeded:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECTED}")
  message(FATAL_ERROR "configuring ${PROJECT} failed otherwise than with \"${EXPECTED}\":\n${out}${err}")
endif()
