# SPDX-License-Identifier: GPL-2.0-or-later
# Original source tarballs of Debian source packages, fetched into SUITE_SOURCE_CACHE by
# scripts/fetch-windows-sources.sh (run by scripts/install-deps.sh).
if(DEFINED ENV{SUITE_SOURCE_CACHE})
  set(default_cache $ENV{SUITE_SOURCE_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(default_cache $ENV{XDG_CACHE_HOME}/suite-sources)
else()
  set(default_cache $ENV{HOME}/.cache/suite-sources)
endif()
set(SUITE_SOURCE_CACHE ${default_cache} CACHE PATH "Folder of the fetched Debian source tarballs")

# debian_source(<package> <path variable> <sha256 variable>): the cached orig tarball of
# <package> and the SHA-256 its .dsc lists for it.
function(debian_source package path_var sha_var)
  file(GLOB dscs ${SUITE_SOURCE_CACHE}/${package}_*.dsc)
  foreach(dsc IN LISTS dscs)
    file(STRINGS ${dsc} lines)
    set(in_sha256 FALSE)
    foreach(line IN LISTS lines)
      if(line MATCHES "^Checksums-Sha256:")
        set(in_sha256 TRUE)
      elseif(NOT line MATCHES "^ ")
        set(in_sha256 FALSE)
      elseif(in_sha256 AND line MATCHES "^ ([0-9a-f]+) [0-9]+ (.+\\.orig\\.tar\\.[a-z0-9]+)$")
        set(sha ${CMAKE_MATCH_1})
        set(tarball ${SUITE_SOURCE_CACHE}/${CMAKE_MATCH_2})
        if(EXISTS ${tarball})
          set(${path_var} ${tarball} PARENT_SCOPE)
          set(${sha_var} ${sha} PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  message(FATAL_ERROR "The source of ${package} is not in ${SUITE_SOURCE_CACHE}: "
                      "run scripts/install-deps.sh (it fetches it)")
endfunction()
