# Writes the page's script (index.js: page.js, the canvas bridge and the module's glue) into the
# page in place of the tag that loads it, and removes the file. Inline, the script runs as the
# parser reaches it and starts the module at once; from a file of its own, it waits for its own
# request and for the browser's first frame, and the first board comes about 40 ms later.
# Usage: cmake -DSITE=dir -P inline_script.cmake
file(READ ${SITE}/index.html page)
file(READ ${SITE}/index.js script)
set(tag "<script async type=\"text/javascript\" src=\"index.js\"></script>")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${SITE}/index.html has no ${tag}")
endif()
# Either text inside a script element would end it, or change how the parser reads on.
string(TOLOWER "${script}" lower)
foreach(ending "</script" "<!--")
    string(FIND "${lower}" "${ending}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "index.js holds \"${ending}\", which cannot stand inside the page")
    endif()
endforeach()
string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
file(WRITE ${SITE}/index.html "${page}")
file(REMOVE ${SITE}/index.js)
