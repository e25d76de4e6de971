# Compiles the translations (PO_DIR/*.po) into the C++ table session/catalog.cpp looks texts up in.
# Run with cmake -P, so that every tree, the cross-compiled ones too, builds it without a host
# program. Reads the .po files this repository writes: no message contexts; a fuzzy or untranslated
# entry is left out, so that its text falls back to English.
#   cmake -DPO_DIR=<folder of .po files> -DOUTPUT=<.cpp to write> -P po_to_cpp.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT PO_DIR OR NOT OUTPUT)
    message(FATAL_ERROR "po_to_cpp: needs -DPO_DIR and -DOUTPUT")
endif()

# The plural forms the lookup keeps room for (catalog_table.hpp).
set(max_forms 4)

# CMake lists split on ";" and pair "[" with "]": both stand in for themselves in the texts, so
# they are swapped for markers while a file is split into lines and put back on output.
set(semi "<po-semicolon>")
set(open "<po-open>")
set(close "<po-close>")

# Forgets the entry being read: its flags, its texts and every translated form.
macro(_kintrel_po_reset_entry)
    set(fuzzy OFF)
    set(msgid "")
    set(msgid_plural "")
    set(has_msgid OFF)
    foreach(i RANGE ${max_forms})
        set(msgstr${i} "")
    endforeach()
endmacro()

function(restore text out)
    string(REPLACE "${semi}" ";" text "${text}")
    string(REPLACE "${open}" "[" text "${text}")
    string(REPLACE "${close}" "]" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB po_files ${PO_DIR}/*.po)
list(SORT po_files)
if(NOT po_files)
    message(FATAL_ERROR "po_to_cpp: no .po file in ${PO_DIR}")
endif()

set(body "")
set(rows "")
foreach(po IN LISTS po_files)
    get_filename_component(lang ${po} NAME_WE)
    if(NOT lang MATCHES "^[a-z][a-z]$")
        message(FATAL_ERROR "po_to_cpp: ${po}: the file's name must be a two-letter language code")
    endif()
    file(READ ${po} text)
    string(REPLACE ";" "${semi}" text "${text}")
    string(REPLACE "[" "${open}" text "${text}")
    string(REPLACE "]" "${close}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    # An empty line after the last entry ends it like any other.
    list(APPEND lines "")

    set(entries "")
    set(count 0)
    set(nplurals "")
    set(plural "")
    set(field "")
    _kintrel_po_reset_entry()
    set(line_no 0)
    foreach(line IN LISTS lines)
        math(EXPR line_no "${line_no} + 1")
        string(STRIP "${line}" line)
        set(ends_entry OFF)
        if(line STREQUAL "" OR (line MATCHES "^#" AND field MATCHES "^msgstr"))
            set(ends_entry ON)
        elseif(line MATCHES "^msgid " AND field MATCHES "^msgstr")
            set(ends_entry ON)
        endif()
        if(ends_entry AND has_msgid)
            if(msgid STREQUAL "")
                # The header: the plural rule, written in C, which C++ reads alike.
                string(REGEX MATCH "nplurals=([0-9]+)" m "${msgstr0}")
                set(nplurals ${CMAKE_MATCH_1})
                string(REGEX MATCH "plural=([^<]*)${semi}" m "${msgstr0}")
                set(plural "${CMAKE_MATCH_1}")
                if(NOT nplurals OR nplurals GREATER max_forms OR plural STREQUAL ""
                   OR NOT plural MATCHES "^[n0-9 ()<>=!&|?:%+-]+$")
                    message(FATAL_ERROR "po_to_cpp: ${po}: no Plural-Forms this table can hold")
                endif()
            elseif(NOT fuzzy)
                set(forms 1)
                if(NOT msgid_plural STREQUAL "")
                    set(forms ${nplurals})
                endif()
                set(complete ON)
                set(strs "")
                math(EXPR last "${forms} - 1")
                foreach(i RANGE ${last})
                    if(msgstr${i} STREQUAL "")
                        set(complete OFF)
                    endif()
                    list(APPEND strs "\"${msgstr${i}}\"")
                endforeach()
                if(complete)
                    list(JOIN strs ", " strs)
                    if(msgid_plural STREQUAL "")
                        set(plural_text "nullptr")
                    else()
                        set(plural_text "\"${msgid_plural}\"")
                    endif()
                    string(APPEND entries "    {\"${msgid}\", ${plural_text}, {${strs}}},\n")
                    math(EXPR count "${count} + 1")
                endif()
            endif()
            _kintrel_po_reset_entry()
            set(field "")
        endif()

        if(line STREQUAL "")
        elseif(line MATCHES "^#,.*fuzzy")
            set(fuzzy ON)
        elseif(line MATCHES "^#")
        elseif(line MATCHES "^msgctxt ")
            message(FATAL_ERROR "po_to_cpp: ${po}:${line_no}: message contexts are not read")
        elseif(line MATCHES "^msgid \"(.*)\"$")
            set(msgid "${CMAKE_MATCH_1}")
            set(has_msgid ON)
            set(field msgid)
        elseif(line MATCHES "^msgid_plural \"(.*)\"$")
            set(msgid_plural "${CMAKE_MATCH_1}")
            set(field msgid_plural)
        elseif(line MATCHES "^msgstr \"(.*)\"$")
            set(msgstr0 "${CMAKE_MATCH_1}")
            set(field msgstr0)
        elseif(line MATCHES "^msgstr${open}([0-9])${close} \"(.*)\"$")
            if(CMAKE_MATCH_1 GREATER_EQUAL max_forms)
                message(FATAL_ERROR "po_to_cpp: ${po}:${line_no}: more plural forms than the table holds")
            endif()
            set(msgstr${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
            set(field msgstr${CMAKE_MATCH_1})
        elseif(line MATCHES "^\"(.*)\"$" AND NOT field STREQUAL "")
            string(APPEND ${field} "${CMAKE_MATCH_1}")
        else()
            message(FATAL_ERROR "po_to_cpp: ${po}:${line_no}: a line this reader does not know")
        endif()
    endforeach()
    if(nplurals STREQUAL "")
        message(FATAL_ERROR "po_to_cpp: ${po}: no header with Plural-Forms")
    endif()

    string(APPEND body "// ${lang}.po\nconstexpr entry ${lang}_entries[] = {\n${entries}};\n")
    string(APPEND body "int ${lang}_plural(long n) { return static_cast<int>(${plural}); }\n\n")
    string(APPEND rows "    {language::${lang}, ${nplurals}, ${lang}_plural, ${lang}_entries},\n")
endforeach()

restore("${body}" body)
restore("${rows}" rows)
set(cpp "// Generated by cmake/po_to_cpp.cmake from po/*.po: do not edit.
#include \"session/catalog_table.hpp\"

namespace kintrel::session::catalog_table {

namespace {

${body}constexpr language_table all[] = {
${rows}};

} // namespace

const std::span<const language_table> tables{all};

} // namespace kintrel::session::catalog_table
")
# Rewritten only when it changed, so that a touched .po with the same texts rebuilds nothing.
set(old "")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL cpp)
    file(WRITE ${OUTPUT} "${cpp}")
endif()
