# Lays out the site (cmake -P): the programs' script, WebAssembly and data and the pages' own script
# and style are copied under names that carry a hash of their content, so that a cache never pairs
# one build's script with another's WebAssembly; the pages, the service worker and its list of
# files are written naming them. Anything else in the site (an earlier build's files) is removed.
# -DSOURCE_DIR= the pages' sources, -DPROGRAM_DIR= the linked programs, -DSITE_DIR= the site,
# -DSTATIC_FILES= files already in the site that keep their names.

cmake_minimum_required(VERSION 3.25)

# The policy for every page: nothing from another origin, no inline script or style, WebAssembly
# compiled from the site's own files.
set(CSP "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' blob:; connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'")

set(SITE_NAMES)

# Copies FILE into the site as STEM.HASH.EXT; sets VAR to the new name and VAR_SIZE to its size.
function(hashed_copy file var)
  file(SHA256 ${file} sum)
  string(SUBSTRING ${sum} 0 12 short)
  get_filename_component(stem ${file} NAME_WE)
  get_filename_component(ext ${file} LAST_EXT)
  set(name ${stem}.${short}${ext})
  file(COPY_FILE ${file} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
  file(SIZE ${file} size)
  set(${var} ${name} PARENT_SCOPE)
  set(${var}_SIZE ${size} PARENT_SCOPE)
  set(SITE_NAMES ${SITE_NAMES} ${name} PARENT_SCOPE)
endfunction()

hashed_copy(${SOURCE_DIR}/page.js PAGE_JS)
hashed_copy(${SOURCE_DIR}/crc32.js CRC32_JS)
hashed_copy(${SOURCE_DIR}/png_deflate.js PNG_DEFLATE_JS)
hashed_copy(${SOURCE_DIR}/run_address.js RUN_ADDRESS_JS)
hashed_copy(${SOURCE_DIR}/page.css PAGE_CSS)
hashed_copy(${SOURCE_DIR}/offline.js OFFLINE_JS)
hashed_copy(${SOURCE_DIR}/video.js VIDEO_JS)
hashed_copy(${SOURCE_DIR}/gamepad.js GAMEPAD_JS)

# The pages' videos: the worker names the muxer's module (copied beside the programs) by its hashed
# name.
hashed_copy(${PROGRAM_DIR}/mediabunny.js MEDIABUNNY_JS)
configure_file(${SOURCE_DIR}/video_worker.js ${PROGRAM_DIR}/video_worker.js @ONLY)
hashed_copy(${PROGRAM_DIR}/video_worker.js VIDEO_WORKER)

foreach(program hunt aim)
  set(FILES)
  foreach(ext js wasm data)
    if(EXISTS ${PROGRAM_DIR}/${program}.${ext})
      hashed_copy(${PROGRAM_DIR}/${program}.${ext} part)
      string(APPEND FILES " ${part} ${part_SIZE}")
    endif()
  endforeach()
  string(STRIP "${FILES}" FILES)
  # The video run reads the page's own copy of the program's files, so its packaged files must be
  # the same.
  if(EXISTS ${PROGRAM_DIR}/${program}_video.data)
    file(SHA256 ${PROGRAM_DIR}/${program}.data page_data)
    file(SHA256 ${PROGRAM_DIR}/${program}_video.data video_data)
    if(NOT page_data STREQUAL video_data)
      message(FATAL_ERROR "${program}_video.data differs from ${program}.data")
    endif()
  endif()
  hashed_copy(${PROGRAM_DIR}/${program}_video.js video_js)
  hashed_copy(${PROGRAM_DIR}/${program}_video.wasm video_wasm)
  set(VIDEO "${VIDEO_WORKER} ${video_js} ${video_wasm}")
  configure_file(${SOURCE_DIR}/${program}.html ${SITE_DIR}/${program}.html @ONLY)
endforeach()
configure_file(${SOURCE_DIR}/index.html ${SITE_DIR}/index.html @ONLY)

list(APPEND SITE_NAMES index.html hunt.html aim.html ${STATIC_FILES})
# The worker changes with any file of the build, so that browsers install the new one.
set(sums)
foreach(name ${SITE_NAMES})
  file(SHA256 ${SITE_DIR}/${name} sum)
  string(APPEND sums "${name} ${sum}\n")
endforeach()
string(SHA256 VERSION "${sums}")
string(SUBSTRING ${VERSION} 0 12 VERSION)
set(FILE_LIST "'./'")
foreach(name ${SITE_NAMES})
  string(APPEND FILE_LIST ", '${name}'")
endforeach()
configure_file(${SOURCE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
list(APPEND SITE_NAMES sw.js)

file(GLOB present RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
foreach(name ${present})
  if(NOT name IN_LIST SITE_NAMES)
    file(REMOVE_RECURSE ${SITE_DIR}/${name})
  endif()
endforeach()
