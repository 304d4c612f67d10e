# The tutorial: docs/tutorial.md laid out as "Tutorial.pdf" in the program's
# "Tutorial" folder, with pictures the batch program renders from an example
# at build time, so they always show the current program.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/tutorialpdf ${PROJECT_BINARY_DIR}/tools/tutorialpdf)
set(STROVIA_TUTORIAL_PICTURES ${PROJECT_BINARY_DIR}/tutorial)
set(STROVIA_TUTORIAL_PDF ${PROJECT_BINARY_DIR}/apps/strovia/Tutorial/Tutorial.pdf)
set(tutorial_example ${PROJECT_SOURCE_DIR}/examples/pick_and_place.qxc)
set(tutorial_pictures)
foreach(view IN ITEMS kinematics limits-sf)
  set(picture ${STROVIA_TUTORIAL_PICTURES}/tutorial-${view}.png)
  add_custom_command(OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${STROVIA_TUTORIAL_PICTURES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:strovia-cli> plot
            ${tutorial_example} -o ${picture} --view ${view} --size 1400x800
            --catalog ${PROJECT_SOURCE_DIR}/data/catalog
    DEPENDS strovia-cli ${tutorial_example}
    VERBATIM)
  list(APPEND tutorial_pictures ${picture})
endforeach()
# The import preview, drawn by the program's own dialog at 200 %.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/profileimportshot
                 ${PROJECT_BINARY_DIR}/tools/profileimportshot)
set(picture ${STROVIA_TUTORIAL_PICTURES}/tutorial-import.png)
add_custom_command(OUTPUT ${picture}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${STROVIA_TUTORIAL_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2
          $<TARGET_FILE:strovia-profileimportshot> ${picture}
  DEPENDS strovia-profileimportshot
  VERBATIM)
list(APPEND tutorial_pictures ${picture})
add_custom_command(OUTPUT ${STROVIA_TUTORIAL_PDF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/apps/strovia/Tutorial
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:strovia-tutorialpdf>
          ${STROVIA_TUTORIAL_PDF} ${PROJECT_SOURCE_DIR}/docs/tutorial.md ${STROVIA_TUTORIAL_PICTURES}
  DEPENDS strovia-tutorialpdf ${PROJECT_SOURCE_DIR}/docs/tutorial.md ${tutorial_pictures}
  VERBATIM)
add_custom_target(strovia-tutorial ALL DEPENDS ${STROVIA_TUTORIAL_PDF})
install(FILES ${STROVIA_TUTORIAL_PDF} DESTINATION share/strovia/Tutorial)
