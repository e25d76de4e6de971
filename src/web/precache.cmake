# Writes the site's service worker from its template after every build: the list of the site's
# files as they are now, and a cache name of the project version and a hash of those files.
# Usage: cmake -DSITE=dir -DTEMPLATE=file -DVERSION=x.y.z -P precache.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(list "'./'")
set(digests "")
foreach(name ${files})
    if(IS_DIRECTORY ${SITE}/${name})
        continue()
    endif()
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    # The page is kept once, as './': the address a visit asks for, which the install then has
    # the server confirm instead of sending the page again. The worker answers index.html from it.
    # The manifests in other languages than English are kept only once the browser asks for one
    # (the page links its player's), so that a first visit does not load them all; their contents
    # still name the cache, so that a new translation replaces a kept one.
    if(NOT name STREQUAL "index.html" AND NOT name MATCHES "^manifest-.+\\.webmanifest$")
        string(APPEND list ", '${name}'")
    endif()
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING ${hash} 0 16 hash)
set(KINTREL_CACHE_VERSION ${VERSION}-${hash})
set(KINTREL_PRECACHE ${list})
# Written only when it changes, so an unchanged build keeps the worker the browser knows.
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
