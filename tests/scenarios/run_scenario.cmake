# Runs one automation script against a fresh store, in a folder of this run's own under WORK (so
# two suites running at once keep apart), removed when the script passes. Extra options come
# from a line "# args: ..." in the script.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND mktemp -d ${WORK}/run-XXXXXX OUTPUT_VARIABLE run
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a folder for the run under ${WORK}")
endif()
set(WORK ${run})
file(STRINGS ${SCRIPT} arg_lines REGEX "^# args:")
set(extra "")
foreach(line ${arg_lines})
  string(REGEX REPLACE "^# args:[ ]*" "" a "${line}")
  separate_arguments(a UNIX_COMMAND "${a}")
  list(APPEND extra ${a})
endforeach()
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --store ${WORK}/store.db ${extra}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc}); its files are in ${WORK}")
endif()
file(REMOVE_RECURSE ${WORK})
