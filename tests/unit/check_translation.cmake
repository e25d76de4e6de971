# Fails unless the translation PO is complete: msgfmt's checks pass with every entry translated
# and none fuzzy, and it holds exactly the template's (POT's) texts.
#   cmake -DMSGFMT=<msgfmt> -DMSGCMP=<msgcmp> -DPO=<xx.po> -DPOT=<kintrel.pot> -P check_translation.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT MSGFMT OR NOT MSGCMP)
    message(FATAL_ERROR "msgfmt and msgcmp are needed (Debian's gettext, the native package set)")
endif()

# msgfmt's counts, in English whatever the machine's locale.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                        ${MSGFMT} --check --statistics -o /dev/null ${PO}
                RESULT_VARIABLE rc ERROR_VARIABLE report OUTPUT_VARIABLE out)
string(APPEND report "${out}")
message(STATUS "${PO}: ${report}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "msgfmt --check refuses ${PO}")
endif()
if(report MATCHES "untranslated|fuzzy" OR NOT report MATCHES "[1-9][0-9]* translated message")
    message(FATAL_ERROR "incomplete translation: untranslated or fuzzy texts in ${PO}")
endif()

# Every text of the template in the translation, and no text the template lacks.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${MSGCMP} ${PO} ${POT}
                RESULT_VARIABLE rc ERROR_VARIABLE report)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PO} lacks texts of ${POT}:\n${report}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                        ${MSGCMP} --use-untranslated ${POT} ${PO}
                RESULT_VARIABLE rc ERROR_VARIABLE report)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PO} has texts that ${POT} lacks:\n${report}")
endif()
