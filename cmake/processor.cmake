# The processor that the build is for. What depends on it is in files named for it: for the
# processor itself (checker_processor: x86_64, i686, aarch64), or for its family where the two
# x86 processors share the code (checker_processor_family: x86, aarch64).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(checker_processor x86_64)
  set(checker_processor_family x86)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  set(checker_processor i686)
  set(checker_processor_family x86)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(checker_processor aarch64)
  set(checker_processor_family aarch64)
else()
  message(FATAL_ERROR "No processor-specific code for ${CMAKE_SYSTEM_PROCESSOR}")
endif()
