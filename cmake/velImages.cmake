# Images of the program folder's "img": each is drawn by hand as data/img/<name>.svg and
# rendered by the build to a square PNG with alpha of the size that the code loads.
find_program(RSVG_CONVERT rsvg-convert REQUIRED) # Debian: librsvg2-bin

# vel_add_image(<name> <size> [<path>]): img/<name>.png, or the given path under the program
# folder, of size x size pixels from data/img/<name>.svg.
# The images join the target velImages, which the program folder's layout depends on.
function(vel_add_image name size)
    set(svg ${PROJECT_SOURCE_DIR}/data/img/${name}.svg)
    set(relative img/${name}.png)
    if(ARGC GREATER 2)
        set(relative ${ARGV2})
    endif()
    set(png ${VEL_PROGRAM_DIR}/${relative})
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
                --output=${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Rendering ${relative}"
        VERBATIM)
    target_sources(velImages PRIVATE ${png})
endfunction()
