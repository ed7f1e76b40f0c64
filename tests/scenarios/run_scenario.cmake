# Runs one automation script against a fresh store. Extra options come from a line
# "# args: ..." in the script.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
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
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${rc})")
endif()
