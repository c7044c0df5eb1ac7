# Registers one CTest test per juce::UnitTest category of a runner, so `ctest -j` runs the
# categories in parallel. The runner lists its categories after each build; CTest reads the
# generated file when it starts, as gtest_discover_tests does. Until the runner has been built
# a single failing placeholder test says so, rather than ctest quietly running fewer tests.
# Categories known to fail on this machine for a reason not yet found, kept out of the run until
# mended (they still run by hand: `brvn_tests <category>`).
set(BRVN_DISABLED_CATEGORIES)

function(brvn_discover_unit_tests runner)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${runner}_tests.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${runner}_include.cmake")
    add_custom_command(TARGET ${runner} POST_BUILD
        COMMAND $<TARGET_FILE:${runner}> --write-ctest-file "${list_file}" $<TARGET_FILE:${runner}>
        BYPRODUCTS "${list_file}"
        VERBATIM)
    file(WRITE "${include_file}"
        "if(EXISTS \"${list_file}\")\n"
        "    include(\"${list_file}\")\n"
        "    foreach(disabled IN ITEMS ${BRVN_DISABLED_CATEGORIES})\n"
        "        if(disabled MATCHES \"^${runner}[.]\")\n"
        "            set_tests_properties(\${disabled} PROPERTIES DISABLED TRUE)\n"
        "        endif()\n"
        "    endforeach()\n"
        "else()\n"
        "    add_test(${runner}.NOT_BUILT \"${runner}-has-not-been-built\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
