# Fails unless src/web/manifests.cmake writes, from the .po files in PO_DIR, the English manifest
# and one manifest per language, each valid JSON, the same as the English one but for the
# description: the language's translation as msgattrib reads it from the .po file for each
# language of TRANSLATED (comma-separated), the English one for the others.
#   cmake -DMSGATTRIB=<msgattrib> -DSCRIPT=<manifests.cmake> -DTEMPLATE=<manifest.webmanifest>
#         -DPO_DIR=<folder of .po files> -DTRANSLATED=de,fr -DSITE=<folder to write> -P check_manifests.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var MSGATTRIB SCRIPT TEMPLATE PO_DIR TRANSLATED SITE)
    if(NOT ${var})
        message(FATAL_ERROR "check_manifests.cmake: ${var} is not set")
    endif()
endforeach()
string(REPLACE "," ";" translated "${TRANSLATED}")

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${TEMPLATE} -DNAME=Kintrel -DPO_DIR=${PO_DIR}
                        -DSITE=${SITE} -P ${SCRIPT}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "manifests.cmake failed:\n${err}")
endif()

file(GLOB po_files ${PO_DIR}/*.po)
set(expected manifest.webmanifest)
foreach(po IN LISTS po_files)
    get_filename_component(lang ${po} NAME_WE)
    list(APPEND expected manifest-${lang}.webmanifest)
endforeach()
list(SORT expected)
file(GLOB written RELATIVE ${SITE} ${SITE}/*)
list(SORT written)
if(NOT written STREQUAL expected)
    message(FATAL_ERROR "the manifests written are '${written}', not '${expected}'")
endif()

file(READ ${SITE}/manifest.webmanifest english)
string(JSON english_description ERROR_VARIABLE err GET "${english}" description)
if(err)
    message(FATAL_ERROR "manifest.webmanifest: ${err}")
endif()
string(JSON english_name GET "${english}" name)
if(NOT english_name STREQUAL "Kintrel")
    message(FATAL_ERROR "manifest.webmanifest names '${english_name}'")
endif()
string(JSON english_rest REMOVE "${english}" description)
# The description as a .po file writes its msgid.
string(REPLACE "\\" "\\\\" msgid "${english_description}")
string(REPLACE "\"" "\\\"" msgid "${msgid}")

foreach(po IN LISTS po_files)
    get_filename_component(lang ${po} NAME_WE)
    # gettext's own reading: translated entries only, none fuzzy, each string on one line.
    execute_process(COMMAND ${MSGATTRIB} --translated --no-fuzzy --no-wrap --no-location ${po}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE catalog ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "msgattrib ${po}:\n${err}")
    endif()
    set(entry "msgid \"${msgid}\"\nmsgstr \"")
    string(FIND "${catalog}" "${entry}" at)
    if(lang IN_LIST translated)
        if(at EQUAL -1)
            message(FATAL_ERROR "${po} has no translation of the description '${msgid}'")
        endif()
        string(LENGTH "${entry}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${catalog}" ${at} -1 want)
        string(FIND "${want}" "\n" end)
        math(EXPR end "${end} - 1")
        string(SUBSTRING "${want}" 0 ${end} want)
        string(REPLACE "\\\\" "<backslash>" want "${want}")
        string(REPLACE "\\\"" "\"" want "${want}")
        string(REPLACE "<backslash>" "\\" want "${want}")
    elseif(NOT at EQUAL -1)
        message(FATAL_ERROR "${po} translates the description; the test expects it not to")
    else()
        set(want "${english_description}")
    endif()

    file(READ ${SITE}/manifest-${lang}.webmanifest manifest)
    string(JSON description ERROR_VARIABLE err GET "${manifest}" description)
    if(err)
        message(FATAL_ERROR "manifest-${lang}.webmanifest is no manifest JSON reads: ${err}")
    endif()
    if(NOT description STREQUAL want)
        message(FATAL_ERROR "manifest-${lang}.webmanifest's description is '${description}', "
                            "${po} says '${want}'")
    endif()
    string(JSON rest REMOVE "${manifest}" description)
    string(JSON same EQUAL "${rest}" "${english_rest}")
    if(NOT same)
        message(FATAL_ERROR "manifest-${lang}.webmanifest differs from the English one "
                            "in more than the description")
    endif()
    message(STATUS "manifest-${lang}.webmanifest: ${description}")
endforeach()
