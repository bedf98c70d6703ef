# The lister program itself is run as the teacher runs it.
add_dependencies(${target} WYNIKI)
target_compile_definitions(${target} PRIVATE MTW_WYNIKI="$<TARGET_FILE:WYNIKI>")
