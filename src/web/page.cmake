# Writes the page's shell: the template with the style sheet, the control places and the texts
# that page_parts (run under NODE) prints from the game's tables.
# Usage: cmake -DNODE=... -DPARTS=page_parts.js -DTEMPLATE=shell.html -DCSS=kintrel.css
#              -DNAME=Kintrel -DOUTPUT=shell.html -P page.cmake
execute_process(COMMAND ${NODE} ${PARTS} OUTPUT_VARIABLE parts RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "page_parts failed: ${status}")
endif()
cmake_language(EVAL CODE "${parts}")
file(READ ${CSS} KINTREL_CSS)
set(KINTREL_NAME ${NAME})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
