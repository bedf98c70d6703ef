# The gallery's help file, compiled from its text source beside the binary.
set(gallery_help_src ${CMAKE_SOURCE_DIR}/examples/gallery/gallery_help.txt)
set(gallery_help_out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/GALLERY.HLP)
add_custom_command(OUTPUT ${gallery_help_out}
  COMMAND helpc ${gallery_help_src} ${gallery_help_out}
  DEPENDS helpc ${gallery_help_src}
  COMMENT "Compiling the gallery's help file")
add_custom_target(gallery_help ALL DEPENDS ${gallery_help_out})
add_dependencies(gallery gallery_help)
