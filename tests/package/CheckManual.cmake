# The manual's pictures: each one Help.html shows exists, and each one in Help-images is shown (the uninstaller's
# list of what the program ships is made from the same folder).
file(READ ${SOURCE_DIR}/resources/manual/Help.html manual)
string(REGEX MATCHALL "src=\"Help-images/[^\"]+\"" shown "${manual}")
list(TRANSFORM shown REPLACE "src=\"Help-images/([^\"]+)\"" "\\1")
list(REMOVE_DUPLICATES shown)
list(SORT shown)
file(GLOB present RELATIVE ${SOURCE_DIR}/resources/manual/Help-images ${SOURCE_DIR}/resources/manual/Help-images/*)
list(SORT present)
if(NOT shown STREQUAL present)
    message(FATAL_ERROR "manual pictures differ:\n shown in Help.html: ${shown}\n in Help-images: ${present}")
endif()
message(STATUS "the manual shows its ${present}")
