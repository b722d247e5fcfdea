# The windowed application. Included by src/CMakeLists.txt when ORVANE_APP is on.
#  - icons: every size is drawn from icons/orvane.svg at build time;
#  - Linux: the GTK 3 + WebKitGTK 4.1 shell with the page packed into the executable, at
#    ${CMAKE_BINARY_DIR}/orvane, plus its desktop entry;
#  - Windows: the Win32 + WebView2 shell with the page packed into orvane.exe beside its identity
#    resources (icon group, version, manifest), and for the tests a stand-in web-view runtime.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(app_gen ${CMAKE_CURRENT_BINARY_DIR}/app)
set(icon_source ${PROJECT_SOURCE_DIR}/icons/orvane.svg)
set(icon_pngs)
foreach(size 16 32 48 64 128 256)
  add_custom_command(
    OUTPUT ${app_gen}/icons/${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${app_gen}/icons
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${app_gen}/icons/${size}.png ${icon_source}
    DEPENDS ${icon_source}
    VERBATIM)
  set(icon_${size} ${app_gen}/icons/${size}.png)
  list(APPEND icon_pngs ${app_gen}/icons/${size}.png)
endforeach()

# Page files are Brotli-compressed where a decoder is at hand; no Brotli decoder is built for
# Windows, so there the page is stored as it is.
if(WIN32)
  set(page_packing)
else()
  set(page_packing --brotli)
endif()
# The page: ORVANE_PAGE_DIR (ui/dist) as the page build (target orvane_page) leaves it;
# without a built page, the shell's stand-in page. The
# packer runs on every build, because the page build may create files this configure step
# never saw, and rewrites its output only when the content changed.
if(NOT DEFINED ORVANE_PAGE_DIR)
  set(ORVANE_PAGE_DIR ${PROJECT_SOURCE_DIR}/ui/dist)
endif()
set(fallback_page ${CMAKE_CURRENT_LIST_DIR}/fallback)
add_custom_target(orvane_page_assets
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/embed_files.py --function page_assets ${page_packing}
          --dir ${ORVANE_PAGE_DIR} --fallback-dir ${fallback_page} --output ${app_gen}/page_assets.cpp
  BYPRODUCTS ${app_gen}/page_assets.cpp
  COMMENT "Packing the page from ${ORVANE_PAGE_DIR}"
  VERBATIM)
if(TARGET orvane_page)
  add_dependencies(orvane_page_assets orvane_page)
endif()

set(window_icon_pngs ${icon_16} ${icon_32} ${icon_48} ${icon_64} ${icon_128})
add_custom_command(
  OUTPUT ${app_gen}/window_icons.cpp
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/embed_files.py --function window_icons
          --output ${app_gen}/window_icons.cpp ${window_icon_pngs}
  DEPENDS ${window_icon_pngs} ${PROJECT_SOURCE_DIR}/cmake/embed_files.py
  VERBATIM)

if(WIN32)
  enable_language(RC)
  find_program(ICOTOOL icotool REQUIRED)
  find_program(MINGW_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
  # Icon group: 16, 32 and 128 px as 32-bit images, 256 px stored as PNG.
  add_custom_command(
    OUTPUT ${app_gen}/orvane.ico
    COMMAND ${ICOTOOL} -c -o ${app_gen}/orvane.ico ${icon_16} ${icon_32} ${icon_128} -r ${icon_256}
    DEPENDS ${icon_16} ${icon_32} ${icon_128} ${icon_256}
    VERBATIM)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/win32/orvane.manifest ${app_gen}/orvane.manifest COPYONLY)
  set(ORVANE_ICO ${app_gen}/orvane.ico)
  set(ORVANE_MANIFEST ${app_gen}/orvane.manifest)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/win32/orvane.rc.in ${app_gen}/orvane.rc @ONLY)
  set_source_files_properties(${app_gen}/orvane.rc PROPERTIES OBJECT_DEPENDS "${app_gen}/orvane.ico;${app_gen}/orvane.manifest")

  add_library(orvane_embedded STATIC ${CMAKE_CURRENT_LIST_DIR}/assets/unpack_stored_file.cpp ${app_gen}/page_assets.cpp ${app_gen}/window_icons.cpp)
  add_dependencies(orvane_embedded orvane_page_assets)
  target_link_libraries(orvane_embedded PUBLIC orvane_core)
  orvane_warnings(orvane_embedded)

  file(GLOB win32_shell_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/win32/*.cpp)
  list(FILTER win32_shell_sources EXCLUDE REGEX "_test\\.cpp$")
  add_library(orvane_win32_shell STATIC ${win32_shell_sources})
  target_link_libraries(orvane_win32_shell PUBLIC orvane_embedded orvane_core ole32 shell32 shlwapi user32)
  orvane_warnings(orvane_win32_shell)

  add_executable(orvane WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp ${app_gen}/orvane.rc)
  target_link_libraries(orvane PRIVATE orvane_win32_shell)
  set_target_properties(orvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  orvane_warnings(orvane)
  add_test(NAME windows_resources
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orvane> -DOBJDUMP=${MINGW_OBJDUMP}
                   -DVERSION=${ORVANE_VERSION} -DCOMPANY=${ORVANE_COMPANY} -DPRODUCT=${ORVANE_PRODUCT_NAME}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_resources.cmake)

  if(TARGET orvane_tests)
    # The stand-in web-view runtime, laid out as an installed runtime version is.
    set(stand_in_root ${CMAKE_BINARY_DIR}/webview-stand-in)
    add_library(webview_stand_in SHARED ${CMAKE_CURRENT_LIST_DIR}/win32/stand_in/webview_stand_in.cpp)
    target_include_directories(webview_stand_in PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(webview_stand_in PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
    target_link_libraries(webview_stand_in PRIVATE ole32 user32)
    target_link_options(webview_stand_in PRIVATE -static)
    set_target_properties(webview_stand_in PROPERTIES PREFIX "" OUTPUT_NAME EmbeddedBrowserWebView
                          RUNTIME_OUTPUT_DIRECTORY ${stand_in_root}/1.0.0.1/EBWebView/x64)
    orvane_warnings(webview_stand_in)
    file(GLOB win32_shell_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/win32/*_test.cpp)
    target_sources(orvane_tests PRIVATE ${win32_shell_tests} ${app_gen}/orvane.rc)
    target_link_libraries(orvane_tests PRIVATE orvane_win32_shell)
    target_compile_definitions(orvane_tests PRIVATE ORVANE_STAND_IN_RUNTIME="${stand_in_root}"
                                                    ORVANE_EXE="$<TARGET_FILE:orvane>")
    add_dependencies(orvane_tests webview_stand_in orvane)
  endif()
  return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
pkg_check_modules(BROTLIDEC REQUIRED IMPORTED_TARGET libbrotlidec)

# The packed files and their unpacking: shared by the app and the tests of the real table.
add_library(orvane_embedded STATIC ${CMAKE_CURRENT_LIST_DIR}/assets/unpack_file.cpp ${app_gen}/page_assets.cpp
                                   ${app_gen}/window_icons.cpp)
add_dependencies(orvane_embedded orvane_page_assets)
target_link_libraries(orvane_embedded PUBLIC orvane_core PRIVATE PkgConfig::BROTLIDEC)
orvane_warnings(orvane_embedded)

file(GLOB gtk_shell_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gtk/*.cpp)
# WebDriver automation only in a test build; the user's build has no switch for it.
if(ORVANE_AUTOMATION)
  list(APPEND gtk_shell_sources ${CMAKE_CURRENT_LIST_DIR}/gtk/automation/switch.cpp)
else()
  list(APPEND gtk_shell_sources ${CMAKE_CURRENT_LIST_DIR}/gtk/automation/none.cpp)
endif()
add_executable(orvane ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp ${gtk_shell_sources})
target_link_libraries(orvane PRIVATE orvane_embedded orvane_core PkgConfig::WEBKIT)
set_target_properties(orvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
orvane_warnings(orvane)

if(TARGET orvane_tests)
  file(GLOB embedded_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/*_test.cpp)
  target_sources(orvane_tests PRIVATE ${embedded_tests})
  target_link_libraries(orvane_tests PRIVATE orvane_embedded)
endif()

add_custom_target(orvane_icons ALL DEPENDS ${icon_pngs})
# A test build is never installed.
if(ORVANE_AUTOMATION)
  return()
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/linux/orvane.desktop.in ${CMAKE_BINARY_DIR}/${ORVANE_IDENTIFIER}.desktop @ONLY)
include(GNUInstallDirs)
install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/${ORVANE_IDENTIFIER}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ORVANE_IDENTIFIER}.svg)
foreach(size 16 32 48 64 128 256)
  install(FILES ${icon_${size}} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ORVANE_IDENTIFIER}.png)
endforeach()
