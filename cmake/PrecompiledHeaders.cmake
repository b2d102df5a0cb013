# Precompiled headers for the Qt, JSON and standard headers that most files include: parsing
# them is most of the time a file takes to compile (a file compiles about a quarter to a third
# faster with them). Switch them on with -DWORDWELL_PRECOMPILED_HEADERS=ON for builds from
# scratch; they are off by default, so that every file is known to compile with its own includes.
#
# They are left out when a compiler launcher such as ccache is set: the cache then does the
# work, and a precompiled header would make every cached object depend on it.
option(WORDWELL_PRECOMPILED_HEADERS "Precompile the common Qt, JSON and standard headers" OFF)

set(WORDWELL_CORE_HEADERS
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString> <QStringList>
  <nlohmann/json.hpp> <algorithm> <functional> <memory> <optional> <string> <vector>)
set(WORDWELL_WIDGET_HEADERS
  <QApplication> <QHBoxLayout> <QLabel> <QPainter> <QPushButton> <QScrollArea> <QToolButton>
  <QVBoxLayout> <QWidget>)
set(WORDWELL_TEST_HEADERS <gtest/gtest.h>)

# wordwell_precompile_headers(target SET...): SET is CORE, WIDGETS (which includes CORE) or TEST.
function(wordwell_precompile_headers target)
  if(NOT WORDWELL_PRECOMPILED_HEADERS OR CMAKE_CXX_COMPILER_LAUNCHER)
    return()
  endif()
  set(headers)
  foreach(set_name IN LISTS ARGN)
    if(set_name STREQUAL "CORE")
      list(APPEND headers ${WORDWELL_CORE_HEADERS})
    elseif(set_name STREQUAL "WIDGETS")
      list(APPEND headers ${WORDWELL_CORE_HEADERS} ${WORDWELL_WIDGET_HEADERS})
    elseif(set_name STREQUAL "TEST")
      list(APPEND headers ${WORDWELL_TEST_HEADERS})
    else()
      message(FATAL_ERROR "Unknown precompiled header set: ${set_name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
