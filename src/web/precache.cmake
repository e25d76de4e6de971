# Writes the site's service worker from its template after every build: the list of the site's
# files as they are now, those it keeps at its install and those it keeps once a page asks for
# them, and a cache name of the project version and a hash of all those files.
# Usage: cmake -DSITE=dir -DTEMPLATE=file -DVERSION=x.y.z -P precache.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(list "'./'")
set(on_demand "")
set(digests "")
foreach(name ${files})
    if(IS_DIRECTORY ${SITE}/${name})
        continue()
    endif()
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    if(name MATCHES "^(help-picture|manifest)-[a-z][a-z](@2x)?\\.(png|webmanifest)$")
        # The help picture and the manifest in a language other than English: a player needs at
        # most one language's, so the install leaves them to the network and a first visit stays
        # small. Their contents still name the cache, so a new translation replaces a kept one.
        list(APPEND on_demand "'${name}'")
    elseif(NOT name STREQUAL "index.html")
        # The page is kept once, as './': the address a visit asks for, which the install then
        # has the server confirm instead of sending the page again. The worker answers index.html
        # from it.
        string(APPEND list ", '${name}'")
    endif()
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING ${hash} 0 16 hash)
set(KINTREL_CACHE_VERSION ${VERSION}-${hash})
set(KINTREL_PRECACHE ${list})
list(JOIN on_demand ", " KINTREL_ON_DEMAND)
# Written only when it changes, so an unchanged build keeps the worker the browser knows.
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
