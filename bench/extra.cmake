# The process-refresh comparison links the peer library, libproc2 (procps).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBPROC2 REQUIRED IMPORTED_TARGET libproc2)
target_link_libraries(process_refresh_bench PRIVATE PkgConfig::LIBPROC2)
