# Runs ${BREAKROOM} with ${ARGS} and fails unless it exits with ${CODE} and, when ${MATCH} is
# given, its standard output and error together match that regular expression.
execute_process(COMMAND ${BREAKROOM} ${ARGS} RESULT_VARIABLE _code OUTPUT_VARIABLE _out
                ERROR_VARIABLE _out)
if(NOT _code STREQUAL "${CODE}")
  message(FATAL_ERROR "exited with ${_code}, expected ${CODE}:\n${_out}")
endif()
if(DEFINED MATCH AND NOT _out MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match '${MATCH}':\n${_out}")
endif()
message(STATUS "exited with ${_code}:\n${_out}")
