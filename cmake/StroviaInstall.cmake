# What `cmake --install` adds beside the programs and the catalogue (those are
# installed by apps/): licence texts, examples, and the desktop integration
# (menu entry, icon, file types, software-centre description) under the
# freedesktop.org paths of the prefix. Refreshing the desktop's caches
# (update-mime-database, update-desktop-database) is the package's job.
set(STROVIA_APP_ID example.brevald.Strovia)
set(STROVIA_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/data/desktop)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING ${PROJECT_SOURCE_DIR}/data/program/licence-information.md
        DESTINATION share/strovia)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION share/strovia/examples
        FILES_MATCHING PATTERN "*.qxc" PATTERN "README.md")
install(FILES ${STROVIA_DESKTOP_DIR}/${STROVIA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${STROVIA_DESKTOP_DIR}/${STROVIA_APP_ID}.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${STROVIA_DESKTOP_DIR}/${STROVIA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${STROVIA_DESKTOP_DIR}/${STROVIA_APP_ID}.mime.xml DESTINATION share/mime/packages
        RENAME ${STROVIA_APP_ID}.xml)
