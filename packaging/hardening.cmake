# The Linux program is built with the hardening Debian builds its packages
# with: stack protection, checked string and memory functions (in optimized
# builds, where they work), and relocations made read-only at start.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                      "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
