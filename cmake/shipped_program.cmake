# How a shipped program is linked: without the C library (its own entry point, static, at fixed
# addresses, with the compiler's own helper library named explicitly), or statically with it, or,
# in the checked builds, dynamically.
function(link_shipped_program target)
  if(CHECKER_FREESTANDING)
    target_link_libraries(${target} PRIVATE freestanding_start)
    target_link_options(${target} PRIVATE -nostdlib -static)
  elseif(CHECKER_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
