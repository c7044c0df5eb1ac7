# Registers one CTest test per juce::UnitTest category of a runner, so `ctest -j` runs the
# categories in parallel. The runner lists its categories after each build; CTest reads the
# generated file when it starts, as gtest_discover_tests does.
function(brvn_discover_unit_tests runner)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${runner}_tests.cmake")
    add_custom_command(TARGET ${runner} POST_BUILD
        COMMAND $<TARGET_FILE:${runner}> --write-ctest-file "${list_file}" $<TARGET_FILE:${runner}>
        BYPRODUCTS "${list_file}"
        VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${list_file}")
endfunction()
