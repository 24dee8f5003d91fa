# Runs `cmake --install` and checks the installed tree with the freedesktop validators.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(id example.veltrano.Veltrano)
set(expected
  bin/veltrano
  lib/veltrano/veltrano_doppler_screen.so
  lib/veltrano/veltrano_figure_export.so
  lib/veltrano/veltrano_momentum_screen.so
  lib/veltrano/libveltrano_common.so
  lib/veltrano/libveltrano_access.so
  lib/veltrano/libveltrano_charts.so
  lib/veltrano/libveltrano_figures.so
  lib/veltrano/libveltrano_screen.so
  lib/veltrano/libveltrano_widgets.so
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/icons/hicolor/scalable/apps/${id}.svg)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/${id}.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR out MATCHES "error")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
# The menu entry hands a veltrano: link clicked anywhere on the desktop to the program.
file(READ "${PREFIX}/share/applications/${id}.desktop" entry)
if(NOT entry MATCHES "\nMimeType=([^\n]*;)?x-scheme-handler/veltrano;" OR
   NOT entry MATCHES "\nExec=veltrano %u\n")
  message(FATAL_ERROR "the menu entry does not hand veltrano: links to the program")
endif()
execute_process(COMMAND appstreamcli validate --no-net "${PREFIX}/share/metainfo/${id}.metainfo.xml"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
message(STATUS "install tree valid")
