# Images of the program folder's "img": each is drawn by hand as data/img/<name>.svg and
# rendered by the build to a square PNG with alpha of the size that the code loads.
find_program(RSVG_CONVERT rsvg-convert REQUIRED) # Debian: librsvg2-bin

# vel_add_image(<name> <size>): img/<name>.png of size x size pixels from data/img/<name>.svg.
# The images join the target velImages, which the program folder's layout depends on.
function(vel_add_image name size)
    set(svg ${PROJECT_SOURCE_DIR}/data/img/${name}.svg)
    set(png ${VEL_PROGRAM_DIR}/img/${name}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VEL_PROGRAM_DIR}/img
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
                --output=${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Rendering img/${name}.png"
        VERBATIM)
    target_sources(velImages PRIVATE ${png})
endfunction()
