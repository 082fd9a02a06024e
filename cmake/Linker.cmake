# mold links the large test and player binaries several times faster than the default linker.
find_program(VORNA_MOLD_PROGRAM mold)
option(VORNA_MOLD "Link with mold when it is installed" ON)
if(VORNA_MOLD AND VORNA_MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()
