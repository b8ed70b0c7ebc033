# wxWidgets (through wx-config) and Qt 5, as imported targets:
#   vel::wxbase  wx base and xml, no GUI
#   vel::wxgui   every wx library the program uses
find_program(WX_CONFIG wx-config REQUIRED)

# Both use the same compile flags: code of both kinds meets in one program, and the base
# flags' wxUSE_GUI=0 would turn wxApp into a console application there. The link line alone
# keeps windows out of velcore.
function(vel_wx_target name libs)
    execute_process(COMMAND ${WX_CONFIG} --cxxflags OUTPUT_VARIABLE flags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE linkflags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    separate_arguments(linkflags UNIX_COMMAND "${linkflags}")
    set(includes "")
    set(defines "")
    set(options "")
    foreach(flag IN LISTS flags)
        if(flag MATCHES "^-I(.*)")
            list(APPEND includes ${CMAKE_MATCH_1})
        elseif(flag MATCHES "^-D(.*)")
            list(APPEND defines ${CMAKE_MATCH_1})
        else()
            list(APPEND options ${flag})
        endif()
    endforeach()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${includes}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
        INTERFACE_COMPILE_DEFINITIONS "${defines}"
        INTERFACE_COMPILE_OPTIONS "${options}"
        INTERFACE_LINK_LIBRARIES "${linkflags}")
endfunction()

vel_wx_target(vel::wxbase "base,xml")
vel_wx_target(vel::wxgui "std,aui,propgrid,ribbon,html,xml,net,xrc,webview")

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network)
# GLib's headers use "signals" as a field name.
add_compile_definitions(QT_NO_KEYWORDS)

find_package(PkgConfig REQUIRED)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.0)
