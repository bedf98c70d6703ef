# The companion tool's results command is run as the teacher runs it.
add_dependencies(${target} mtw)
target_compile_definitions(${target} PRIVATE MTW_TOOL="$<TARGET_FILE:mtw>")
# And the lister program, for what it shows of a damaged file.
add_dependencies(${target} WYNIKI)
target_compile_definitions(${target} PRIVATE MTW_WYNIKI="$<TARGET_FILE:WYNIKI>")
