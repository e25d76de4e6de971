# Writes the page's shell and its web app manifests: the templates with the style sheet, the
# control places and the texts that page_parts (run under NODE) prints from the game's tables and
# catalog. A browser reads one language from a manifest, so there is one per language of the
# catalog: manifest.webmanifest in English, manifest-xx.webmanifest in the others.
# Usage: cmake -DNODE=... -DPARTS=page_parts.js -DTEMPLATE=shell.html -DCSS=kintrel.css
#              -DNAME=Kintrel -DOUTPUT=shell.html -DMANIFEST=manifest.webmanifest -DSITE=<folder>
#              -P page.cmake
execute_process(COMMAND ${NODE} ${PARTS} OUTPUT_VARIABLE parts RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "page_parts failed: ${status}")
endif()
cmake_language(EVAL CODE "${parts}")
file(READ ${CSS} KINTREL_CSS)
set(KINTREL_NAME ${NAME})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
foreach(code IN LISTS KINTREL_LANGUAGE_CODES)
    set(KINTREL_DESCRIPTION "${KINTREL_DESCRIPTION_${code}}")
    if(code STREQUAL "en")
        configure_file(${MANIFEST} ${SITE}/manifest.webmanifest @ONLY)
    else()
        configure_file(${MANIFEST} ${SITE}/manifest-${code}.webmanifest @ONLY)
    endif()
endforeach()
