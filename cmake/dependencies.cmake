find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(date REQUIRED)
pkg_check_modules(libraries REQUIRED IMPORTED_TARGET
    bullet-float64 egl epoxy fmt freetype2 libcrypto libcurl libjpeg libzip openal openxr sdl2 sndfile sqlite3 stb x11 zlib)

add_library(qlor-dependencies INTERFACE)
target_link_libraries(qlor-dependencies INTERFACE PkgConfig::libraries date::date-tz tinygltf Threads::Threads)
