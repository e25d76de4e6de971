# Runs both readers' dumps and fails with both texts when they differ.
execute_process(COMMAND ${CXX_DUMP} OUTPUT_FILE ${WORK}/dump_cxx.txt RESULT_VARIABLE cxx_result)
execute_process(COMMAND ${NODE} ${JS_DUMP} OUTPUT_FILE ${WORK}/dump_js.txt
                RESULT_VARIABLE js_result)
if(NOT cxx_result EQUAL 0 OR NOT js_result EQUAL 0)
    message(FATAL_ERROR "a reader failed: C++ ${cxx_result}, JavaScript ${js_result}")
endif()
file(READ ${WORK}/dump_cxx.txt cxx)
file(READ ${WORK}/dump_js.txt js)
if(NOT cxx STREQUAL js)
    message(FATAL_ERROR "the readers differ: compare ${WORK}/dump_cxx.txt and ${WORK}/dump_js.txt")
endif()
message(STATUS "both readers read the table and the malformed tables alike")
