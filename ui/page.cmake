# The page: `npm run build` turns ui/ into ui/dist (index.html, one script, one style sheet,
# the SVG page icon), which the app embeds from ORVANE_PAGE_DIR. The build runs only where
# the page's tools are installed (ui/node_modules) and only for a build that makes the app;
# other builds use whatever ORVANE_PAGE_DIR already holds.

set(ORVANE_PAGE_DIR "${CMAKE_CURRENT_LIST_DIR}/dist" CACHE PATH "Folder of the built page files")

set(page_root "${CMAKE_CURRENT_LIST_DIR}")
find_program(ORVANE_NPM npm)
if(ORVANE_APP AND NOT WIN32 AND NOT ORVANE_FUZZ AND ORVANE_NPM AND EXISTS "${page_root}/node_modules"
   AND ORVANE_PAGE_DIR STREQUAL "${page_root}/dist")
  file(GLOB_RECURSE page_sources CONFIGURE_DEPENDS
    "${page_root}/src/*.ts" "${page_root}/src/*.tsx" "${page_root}/src/*.css")
  list(FILTER page_sources EXCLUDE REGEX "\\.test\\.tsx?$|/testing/")
  set(page_outputs "${page_root}/dist/index.html" "${page_root}/dist/assets/app.js"
                   "${page_root}/dist/assets/app.css")
  add_custom_command(
    OUTPUT ${page_outputs}
    COMMAND "${ORVANE_NPM}" run --silent build
    WORKING_DIRECTORY "${page_root}"
    DEPENDS ${page_sources} "${page_root}/index.html" "${page_root}/vite.config.ts"
            "${page_root}/../icons/orvane.svg"
            "${page_root}/package-lock.json"
    COMMENT "Building the page"
    VERBATIM)
  add_custom_target(orvane_page ALL DEPENDS ${page_outputs})
  # A file the embedding step can list in its DEPENDS, beside add_dependencies(... orvane_page).
  set(ORVANE_PAGE_STAMP "${page_root}/dist/index.html")
endif()

# The page's package carries the program's version, so the two cannot drift apart again.
file(READ "${page_root}/package.json" page_package)
string(JSON page_version GET "${page_package}" version)
if(NOT page_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "ui/package.json says version ${page_version}, the program is ${PROJECT_VERSION}")
endif()
