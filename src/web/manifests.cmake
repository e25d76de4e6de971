# Writes the site's web app manifests: manifest.webmanifest in English from its template, and for
# each language of the catalog (PO_DIR/xx.po) manifest-xx.webmanifest, the same file with the
# description the catalog gives. A browser reads one language from a manifest, so the page links
# the one of its player's language. A description the catalog lacks, or marks fuzzy, stays
# English, as the game's other texts do.
#   cmake -DTEMPLATE=manifest.webmanifest -DNAME=Kintrel -DPO_DIR=po -DSITE=<folder> -P manifests.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var TEMPLATE NAME PO_DIR SITE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "manifests.cmake: ${var} is not set")
    endif()
endforeach()

# CMake lists split on ";" and pair "[" with "]": both stand in for themselves in the texts, so
# they travel as markers while a file is split into lines.
set(semi "<po-semicolon>")
set(open "<po-open>")
set(close "<po-close>")

# The translation of MSGID (as a .po file writes it, escapes and all) in PO, or "" where PO has
# none: read as cmake/po_to_cpp.cmake reads the catalog, from the .po files this repository writes.
function(po_translation po msgid out)
    file(READ ${po} text)
    string(REPLACE ";" "${semi}" text "${text}")
    string(REPLACE "[" "${open}" text "${text}")
    string(REPLACE "]" "${close}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    list(APPEND lines "")
    set(found "")
    set(field "")
    set(id "")
    set(str "")
    set(fuzzy OFF)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR (field STREQUAL "str" AND line MATCHES "^(#|msgid )"))
            if(field STREQUAL "str" AND NOT fuzzy AND id STREQUAL msgid)
                set(found "${str}")
            endif()
            set(field "")
            set(id "")
            set(str "")
            set(fuzzy OFF)
        endif()
        if(line MATCHES "^#,.*fuzzy")
            set(fuzzy ON)
        elseif(line MATCHES "^msgid \"(.*)\"$")
            set(id "${CMAKE_MATCH_1}")
            set(field id)
        elseif(line MATCHES "^msgstr \"(.*)\"$")
            set(str "${CMAKE_MATCH_1}")
            set(field str)
        elseif(line MATCHES "^msg")
            # A counted text or a context: never the description.
            set(field other)
        elseif(line MATCHES "^\"(.*)\"$" AND (field STREQUAL "id" OR field STREQUAL "str"))
            string(APPEND ${field} "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    string(REPLACE "${semi}" ";" found "${found}")
    string(REPLACE "${open}" "[" found "${found}")
    string(REPLACE "${close}" "]" found "${found}")
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every manifest is written on each run, so that none is older than what the build made it from.
set(KINTREL_NAME ${NAME})
file(READ ${TEMPLATE} english)
string(CONFIGURE "${english}" english @ONLY)
file(WRITE ${SITE}/manifest.webmanifest "${english}")
string(JSON description ERROR_VARIABLE error GET "${english}" description)
if(error)
    message(FATAL_ERROR "manifests.cmake: ${TEMPLATE} has no description: ${error}")
endif()
# The description's member as the template writes it, which each language's value replaces.
string(REGEX MATCH "\"description\": \"([^\"\\\\]|\\\\.)*\"" member "${english}")
if(member STREQUAL "")
    message(FATAL_ERROR "manifests.cmake: ${TEMPLATE}: no \"description\": \"...\" member")
endif()
# The description as its msgid: a .po file's escapes for a backslash and a quotation mark.
string(REPLACE "\\" "\\\\" msgid "${description}")
string(REPLACE "\"" "\\\"" msgid "${msgid}")

file(GLOB po_files ${PO_DIR}/*.po)
foreach(po IN LISTS po_files)
    get_filename_component(lang ${po} NAME_WE)
    po_translation(${po} "${msgid}" translation)
    set(manifest "${english}")
    if(NOT translation STREQUAL "")
        # Within a string a .po file and JSON write a backslash, a quotation mark, a new line
        # and a tab alike; a translation with any other escape is refused, not guessed at.
        string(REGEX REPLACE "\\\\[\\\\\"nt]" "" other "${translation}")
        if(other MATCHES "\\\\")
            message(FATAL_ERROR "manifests.cmake: ${po}: an escape JSON does not share in "
                                "the description's translation")
        endif()
        string(REPLACE "${member}" "\"description\": \"${translation}\"" manifest "${english}")
    endif()
    file(WRITE ${SITE}/manifest-${lang}.webmanifest "${manifest}")
endforeach()
