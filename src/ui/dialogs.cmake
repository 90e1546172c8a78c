# The options dialog, the about box, the menus and the companion commands
# (manual, web pages, bug report). Included from src/ui/CMakeLists.txt.

find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia)

# Addresses and texts of the about box and of the companion commands. A
# packager sets them with -D; the defaults are placeholders of our own.
set(VELMORA_GAME_PAGE_URL ""
  CACHE STRING "Page opened by Rooms > Ruvo; empty: the bundled practice game (practice/index.html)")
set(VELMORA_WEBSITE_URL "https://velmora.example.org/"
  CACHE STRING "Velmora's website (Help > Website and the about box's link)")
set(VELMORA_FEATURE_REQUEST_URL "https://velmora.example.org/feature-request"
  CACHE STRING "Page opened by Options > Request a feature")
set(VELMORA_SUPPORT_URL "https://velmora.example.org/support"
  CACHE STRING "Contact-support page opened by the about box's e-mail link")
set(VELMORA_SUPPORT_EMAIL "support@velmora.example.org"
  CACHE STRING "Support e-mail address shown in the about box")
set(VELMORA_OWNERSHIP_NOTICE
  "Velmora is written and owned by the Velmora developers. All rights reserved."
  CACHE STRING "Ownership notice of the about box")
set(VELMORA_LEGAL_WARNING
  "Warning: this program is protected by copyright law. Unauthorised reproduction or distribution of this program, or of any part of it, may result in civil and criminal penalties."
  CACHE STRING "Legal warning of the about box")
set(VELMORA_TRADEMARK_NOTICE
  "All trademarks of the game portal and of the other services mentioned in this program belong to their owners. The Velmora developers are not affiliated with, endorsed or sponsored by any of these owners."
  CACHE STRING "Trademark notice of the about box")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
  ${PROJECT_BINARY_DIR}/generated/ui/build_settings.h @ONLY)

add_library(velmora_ui_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/about_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bug_report_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagnostic_bundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_options_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_clip.cpp
)
set_target_properties(velmora_ui_dialogs PROPERTIES AUTOMOC ON)
target_include_directories(velmora_ui_dialogs PUBLIC
  ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(velmora_ui_dialogs PUBLIC
  velmora_game velmora_engine velmora_settings velmora_imaging velmora_util
  Qt6::Widgets Qt6::Multimedia)

# The program's icons travel inside the program, like the reference pictures;
# the main window takes them from here too.
qt_add_resources(velmora_ui_dialogs velmora_dialog_icons
  PREFIX /velmora/icons
  BASE ${PROJECT_SOURCE_DIR}/res/icons
  FILES
    ${PROJECT_SOURCE_DIR}/res/icons/128.png
    ${PROJECT_SOURCE_DIR}/res/icons/133.png
    ${PROJECT_SOURCE_DIR}/res/icons/134.png
)
