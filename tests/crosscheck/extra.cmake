# The cross-check runs the companion tool on files written by an independent
# writer, so the tool must be built first.
add_dependencies(${target} mtw)
find_package(nlohmann_json REQUIRED)
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
