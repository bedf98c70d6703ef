# The gallery's help file, compiled from its text source beside the binary.
mtw_help_file(gallery ${CMAKE_SOURCE_DIR}/examples/gallery/gallery_help.txt GALLERY.HLP)
