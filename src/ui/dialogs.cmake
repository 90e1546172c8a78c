# The options dialog, the about box, the menus and the companion commands
# (manual, web pages, bug report). Included from src/ui/CMakeLists.txt.

find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia)

add_library(velmora_ui_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/about_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bug_report_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_options_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_player.cpp
)
set_target_properties(velmora_ui_dialogs PROPERTIES AUTOMOC ON)
target_include_directories(velmora_ui_dialogs PUBLIC
  ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(velmora_ui_dialogs PUBLIC
  velmora_view velmora_game velmora_engine velmora_settings velmora_imaging velmora_util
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
