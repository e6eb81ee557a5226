# Fails when the converter loads a library of the windows: Qt Gui, Widgets,
# DBus or WebEngine, directly or through another library.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE biblioteker RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} mislykkedes (${status})")
endif()
string(REGEX MATCHALL "libQt6(Gui|Widgets|DBus|WebEngine[A-Za-z]*|Svg|OpenGL)[^ \t\n]*" forbudte "${biblioteker}")
if(forbudte)
  message(FATAL_ERROR "rundbordet-konverter indlæser ${forbudte}:\n${biblioteker}")
endif()
if(NOT biblioteker MATCHES "libQt6Core")
  message(FATAL_ERROR "ldd viste ikke Qt Core; listen kan ikke bedømmes:\n${biblioteker}")
endif()
message(STATUS "rundbordet-konverter indlæser kun Qt Core af Qt")
