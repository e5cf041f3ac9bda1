# Run with cmake -P at the end of the web build: writes the music list the page fetches after the
# first frame and the service worker, whose file list and version come from what is in SITE.
#   cmake -DSITE=DIR -DTEMPLATE=sw.js.in -P site.cmake
file(GLOB_RECURSE _music RELATIVE ${SITE}/music ${SITE}/music/*.mp3)
list(SORT _music)
# The title's track first: it is the one the player hears first.
list(FIND _music "sound/main_bgmusic.mp3" _title)
if(_title GREATER 0)
  list(REMOVE_AT _music ${_title})
  list(PREPEND _music "sound/main_bgmusic.mp3")
endif()
set(_json "")
foreach(m ${_music})
  string(APPEND _json "\"${m}\",")
endforeach()
string(REGEX REPLACE ",$" "" _json "${_json}")
file(WRITE ${SITE}/music/list.json "[${_json}]\n")

file(GLOB_RECURSE _files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM _files sw.js)
# The compressed copies are the host's business, not the offline copy's.
list(FILTER _files EXCLUDE REGEX "\\.(gz|br)$")
list(SORT _files)
set(_hashes "")
set(_list "\n  './'")
foreach(f ${_files})
  file(SHA256 ${SITE}/${f} _h)
  string(APPEND _hashes "${f} ${_h}\n")
  # The dense set only where a dense screen fetched it (sw.js keeps it then), not on every phone.
  if(NOT f STREQUAL "dense.data")
    string(APPEND _list ",\n  '${f}'")
  endif()
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 VERSION)
set(FILES "[${_list}\n]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
