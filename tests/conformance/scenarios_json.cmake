# Writes the table's JSON that the print tool (run under NODE) prints, replacing the file only
# once the tool has succeeded, so that a failed run leaves no file that looks up to date.
# Usage: cmake -DNODE=... -DPRINT=print_scenarios_json.js -DOUTPUT=scenarios.json
#              -P scenarios_json.cmake
execute_process(COMMAND ${NODE} ${PRINT} OUTPUT_FILE ${OUTPUT}.tmp RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT}.tmp ${OUTPUT})
    message(FATAL_ERROR "print_scenarios_json failed: ${status}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
