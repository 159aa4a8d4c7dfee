# Runs ${BREAKROOM} with ${ARGS} twice and fails unless both runs exit 0 and print the same
# standard output, byte for byte.
foreach(_run 1 2)
  execute_process(COMMAND ${BREAKROOM} ${ARGS} RESULT_VARIABLE _code OUTPUT_VARIABLE _out${_run})
  if(NOT _code EQUAL 0)
    message(FATAL_ERROR "run ${_run} exited with ${_code}:\n${_out${_run}}")
  endif()
endforeach()
if(NOT _out1 STREQUAL _out2)
  message(FATAL_ERROR "the two runs differ:\n${_out1}\n---\n${_out2}")
endif()
message(STATUS "both runs printed: ${_out1}")
