# How a shipped program is linked: without the C library (its own entry point, static, at fixed
# addresses, with the compiler's own helper library named explicitly), or statically with it, or,
# in the checked builds, dynamically.
function(link_shipped_program target)
  if(CHECKER_FREESTANDING)
    target_link_libraries(${target} PRIVATE freestanding_start)
    target_link_options(${target} PRIVATE -nostdlib -static)
  elseif(CHECKER_STATIC)
    # The program path without /proc comes from the C library's getauxval, which the platform
    # names weakly (a program without the C library has none); a static link pulls a weakly named
    # routine in only when something names it strongly.
    target_link_options(${target} PRIVATE -static -Wl,--undefined=getauxval)
  endif()
endfunction()
