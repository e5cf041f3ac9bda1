# The Emscripten configuration: libraries from the prefix tools/web-deps.sh fills (passed as
# CMAKE_FIND_ROOT_PATH, so the sysroot's stubs that stand for emscripten's downloading ports are
# never picked), every C++ file in one exception mode, tests and benches left to the native build.
set(PAIRBURST_TESTS OFF)
set(PAIRBURST_BENCH OFF)
set(PAIRBURST_SANITIZE OFF)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(jsoncpp REQUIRED CONFIG)
find_package(ZLIB REQUIRED)

# Static installs export only the "-static" targets; the engine names the plain ones.
foreach(_lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${_lib}::${_lib} AND TARGET ${_lib}::${_lib}-static)
    add_library(${_lib}::${_lib} INTERFACE IMPORTED)
    set_target_properties(${_lib}::${_lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${_lib}::${_lib}-static)
  endif()
endforeach()
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
if(NOT TARGET JsonCpp::JsonCpp AND TARGET jsoncpp_static)
  add_library(JsonCpp::JsonCpp INTERFACE IMPORTED)
  set_target_properties(JsonCpp::JsonCpp PROPERTIES INTERFACE_LINK_LIBRARIES jsoncpp_static)
endif()

# jsoncpp and tinyxml2 are built with exceptions; so is everything linked with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The asset folder made for the web by the native build's web-assets target.
set(PAIRBURST_WEB_ASSETS "" CACHE PATH "Web asset folder (the native build's web-assets)")
