# Test helpers of the health checks. On Windows (tests under Wine) the tests put a stand-in
# powershell.exe where the system's own one lives, so the disk health query runs a real child
# whose answer each test chooses; Wine's own powershell.exe is a stub that prints nothing.
if(WIN32 AND NOT ORVANE_FUZZ)
  set(fake_powershell_dir ${CMAKE_BINARY_DIR}/fake_powershell)
  add_executable(fake_powershell ${CMAKE_CURRENT_LIST_DIR}/fake_powershell/powershell.cpp)
  set_target_properties(fake_powershell PROPERTIES OUTPUT_NAME powershell RUNTIME_OUTPUT_DIRECTORY ${fake_powershell_dir})
  target_compile_definitions(fake_powershell PRIVATE UNICODE _UNICODE)
  target_link_libraries(fake_powershell PRIVATE shell32)
  orvane_warnings(fake_powershell)
  add_dependencies(orvane_tests fake_powershell)
  string(REPLACE "/" "\\" fake_powershell_wine_path "Z:${fake_powershell_dir}/powershell.exe")
  set_property(TEST orvane_tests APPEND PROPERTY ENVIRONMENT "ORVANE_STAND_IN_POWERSHELL=${fake_powershell_wine_path}")
endif()
