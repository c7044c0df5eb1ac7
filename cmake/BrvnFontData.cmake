# The typefaces the deliverables draw with, embedded so that nothing has to be installed on the
# user's machine. The files and their licences live in the font module's data folder.
set(BRVN_FONT_DATA_DIR "${CMAKE_CURRENT_LIST_DIR}/../Library/JUCEModules/brvn_fonts/data")

juce_add_binary_data(brvn_font_data
    HEADER_NAME BrvnFontData.h
    NAMESPACE brvn_font_binary
    SOURCES
        "${BRVN_FONT_DATA_DIR}/montserrat/Montserrat_400Regular.ttf"
        "${BRVN_FONT_DATA_DIR}/montserrat/Montserrat_400Regular_Italic.ttf"
        "${BRVN_FONT_DATA_DIR}/montserrat/Montserrat_600SemiBold.ttf"
        "${BRVN_FONT_DATA_DIR}/montserrat/Montserrat_700Bold.ttf"
        "${BRVN_FONT_DATA_DIR}/roboto/Roboto-Regular.ttf"
        "${BRVN_FONT_DATA_DIR}/roboto/Roboto-Bold.ttf"
        "${BRVN_FONT_DATA_DIR}/osp-din/OSP-DIN.ttf"
        "${BRVN_FONT_DATA_DIR}/saira-condensed/SairaCondensed_300Light.ttf"
        "${BRVN_FONT_DATA_DIR}/saira-condensed/SairaCondensed_400Regular.ttf"
        "${BRVN_FONT_DATA_DIR}/saira-condensed/SairaCondensed_500Medium.ttf"
        "${BRVN_FONT_DATA_DIR}/saira-condensed/SairaCondensed_600SemiBold.ttf")
