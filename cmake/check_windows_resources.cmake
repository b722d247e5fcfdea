# Checks the identity resources linked into a Windows executable (a ctest entry of the
# windows build): the icon group of four images with the largest stored as PNG, the version
# resource with its numbers and strings, and the manifest (common controls, per-monitor DPI).
#   cmake -DEXE=app.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -DVERSION=1.2.3 -DCOMPANY=... -DPRODUCT=...
#         -P check_windows_resources.cmake
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump could not read ${EXE}")
endif()
set(problems)

# Count the images under each resource type: type entries are indented by three spaces,
# each image or block ends in one "Leaf" line.
string(REPLACE ";" "," dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")
set(type "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+   Entry: ID: 0x0*([0-9a-f]+),")
    set(type ${CMAKE_MATCH_1})
  elseif(line MATCHES "Leaf: Addr:" AND type)
    math(EXPR leaves_${type} "${leaves_${type}}+0+1")
  endif()
endforeach()
# 3 = icon images, e = icon group, 10 = version, 18 = manifest
foreach(expect "3 4 icon images" "e 1 icon group" "10 1 version resource" "18 1 manifest")
  separate_arguments(expect)
  list(GET expect 0 id)
  list(GET expect 1 count)
  if(NOT "${leaves_${id}}" STREQUAL "${count}")
    list(APPEND problems "expected ${count} resource(s) of type 0x${id}, found '${leaves_${id}}'")
  endif()
endforeach()

# The bytes themselves: the fixed version VERSION.0 for file and product, the version
# strings in UTF-16, the manifest's dependency, and a PNG image among the icons.
file(READ ${EXE} hex HEX)
function(utf16_hex text out)
  string(HEX "${text}" ascii)
  string(REGEX REPLACE "(..)" "\\100" wide "${ascii}")
  set(${out} ${wide} PARENT_SCOPE)
endfunction()
# A 16-bit number as its two little-endian bytes in hex.
function(le16_hex value out)
  set(bytes "")
  foreach(byte_value IN ITEMS "${value} % 256" "${value} / 256 % 256")
    math(EXPR byte "${byte_value}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" byte "${byte}")
    string(LENGTH "${byte}" digits)
    if(digits EQUAL 1)
      set(byte "0${byte}")
    endif()
    string(APPEND bytes "${byte}")
  endforeach()
  string(TOLOWER "${bytes}" bytes)
  set(${out} ${bytes} PARENT_SCOPE)
endfunction()
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
le16_hex(${major} major_hex)
le16_hex(${minor} minor_hex)
le16_hex(${patch} patch_hex)
# The numbers as dwords: major << 16 | minor, then patch << 16 | 0.
set(fixed "${minor_hex}${major_hex}0000${patch_hex}")

# VS_FIXEDFILEINFO: signature, struct version, file version MS/LS, product version MS/LS.
set(needles "bd04effe00000100${fixed}${fixed}=fixed version ${VERSION}.0"
            "89504e470d0a1a0a=a PNG icon image")
# Each string is its UTF-16 key, a NUL, padding to four bytes, then its NUL-ended value.
foreach(pair "CompanyName=${COMPANY}" "FileDescription=${PRODUCT}" "ProductName=${PRODUCT}" "FileVersion=${VERSION}"
             "ProductVersion=${VERSION}")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  utf16_hex("${key}" key_hex)
  utf16_hex("${value}" value_hex)
  string(REGEX MATCH "${key_hex}0000(0000)?${value_hex}0000" found "${hex}")
  if(NOT found)
    list(APPEND problems "missing version string ${key} = ${value}")
  endif()
endforeach()
string(HEX "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"" manifest)
list(APPEND needles "${manifest}=the common-controls 6.0.0.0 dependency")
string(HEX "PerMonitorV2" per_monitor)
list(APPEND needles "${per_monitor}=per-monitor DPI awareness")
foreach(needle IN LISTS needles)
  string(REGEX MATCH "^([0-9a-f]+)=(.*)$" _ "${needle}")
  string(FIND "${hex}" "${CMAKE_MATCH_1}" at)
  if(at EQUAL -1)
    list(APPEND problems "missing ${CMAKE_MATCH_2}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${EXE}:\n  ${text}")
endif()
message(STATUS "${EXE}: icon group (4 images), version ${VERSION}.0 and manifest present")
