# The companion tool's commands are tested as the user runs them, and on files
# written by an independent writer (the cross-check, which reads the tool's
# JSON): the tool must be built first.
add_dependencies(${target} mtw)
target_compile_definitions(${target} PRIVATE MTW_TOOL="$<TARGET_FILE:mtw>")
find_package(nlohmann_json REQUIRED)
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
