# A program: its routines as a library written against the machine alone (every .cpp of its folder
# but its entries), and its window entry (window_main.cpp) as the program to run. Its page entry
# (page_main.cpp) and its video entry (video_main.cpp, the worker that makes a page's videos) are
# built by site/.
function(add_program name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/(window|page|video)_main\\.cpp$")
  add_library(${name}_program STATIC ${sources})
  layer_folders(${name}_program ${name})
  target_link_libraries(${name}_program PUBLIC machine)
  if(WITH_WINDOW)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/${name}/window_main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_program window)
    link_for_speed(${name})
  endif()
endfunction()
