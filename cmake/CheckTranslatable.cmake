# Run as a script (cmake -P) by the tests: fails when a text a user reads is written into the program without going
# through the translation system. SOURCE_DIR is the src folder. A line is looked at when it holds a string literal
# that reads as prose (a capital, a word, a space, a small letter); it passes when the literal is marked (tr,
# QCoreApplication::translate, QT_TRANSLATE_NOOP, QT_TR_NOOP), is a log message, or it or the line above carries the
# comment "not for translation" (with the reason nearby). Lines that only continue a literal of the line before are passed over: the
# marking stands where the literal starts. The colour model (src/core) has no translation system: it marks its texts
# with TW_TRANSLATE_NOOP, which lupdate reads as QT_TRANSLATE_NOOP, and hands them on as identifiers.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(failures "")
foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} lines)
    set(number 0)
    set(previous "")
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        set(above "${previous}")
        set(previous "${line}")
        if(above MATCHES "not for translation")
            continue()
        endif()
        if(NOT line MATCHES "\"[A-Z][A-Za-z']* [a-z]")
            continue()
        endif()
        if(line MATCHES "^[ \t]*\"" OR line MATCHES "^[ \t]*//")
            continue()
        endif()
        if(line MATCHES "tr\\(|translate\\(|QT_TRANSLATE_NOOP|TW_TRANSLATE_NOOP|QT_TR_NOOP|qC(Warning|Debug|Info|Critical)|qWarning|qDebug|not for translation")
            continue()
        endif()
        list(APPEND failures "${source}:${number}: ${line}")
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Texts not marked for translation:\n${text}")
endif()
