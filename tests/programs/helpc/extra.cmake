# The help compiler is run as the build runs it.
add_dependencies(${target} helpc)
